/*
 * Writes hand-over values to the preferences with a save per call, and skips both deletes and save
 * when neither transition key is stored.
 */
#include "match/HandOverKeys.h"

#include "engine/Prefs.h"

namespace game {

void HandOverKeys::Clear() {
    using engine::Prefs;
    if (!Prefs::HasKey(SHOULD_ENTER_TRANSITION) && !Prefs::HasKey(LAST_MOVE_PLAYER)) return;
    Prefs::DeleteKey(SHOULD_ENTER_TRANSITION);
    Prefs::DeleteKey(LAST_MOVE_PLAYER);
    Prefs::Save();
}

void HandOverKeys::SetInt(const char* key, int value) {
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Save();
}

}  // namespace game
