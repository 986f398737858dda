/*
 * Deletes the stored state of the configured ad slots, then drops the slot manager's cached copies
 * and saves.
 */
#include "ads/AdDebugTools.h"

#include <string>

#include "ads/AdConfig.h"
#include "ads/AdSlotManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace game::ads {

int AdDebugTools::ResetAdDataRuntime() {
    using engine::Prefs;
    Prefs::DeleteKey("AdData");
    Prefs::DeleteKey("AdDataLastReset");
    int deleted = 0;
    AdSlotManager* slots = AdSlotManager::Instance();
    // Without a slot manager the table is loaded from resources, so the reset also works before
    // one exists.
    const AdConfig* config =
        slots ? slots->GetConfig() : engine::Resources::Load<AdConfig>(AdConfig::RESOURCE_NAME);
    if (config) {
        for (const std::string& id : config->GetAllSlotIds()) {
            Prefs::DeleteKey(AdSlotManager::PREFS_PREFIX + id);
            // Counts configured ids whether or not a key was stored for them; without a table the
            // result is 0.
            ++deleted;
        }
    }
    if (slots) slots->ForgetCachedStates();
    Prefs::Save();
    engine::Log::Debug(engine::Format(
        "[AdDebugTools] 已清除 AdData（运行时）。删除的 AdSlot 键数量: {0}", deleted));
    return deleted;
}

}  // namespace game::ads
