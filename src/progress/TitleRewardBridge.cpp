/*
 * Listens for title upgrades from the player registry while enabled and stores each title the
 * first time it is reached. The claimed set is read from the preference store, grows in memory and
 * is written back whole with each new title.
 */
#include "progress/TitleRewardBridge.h"

#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/PlayerManager.h"
#include "progress/TitleSet.h"

namespace game {

namespace {

constexpr char kSeparator = '|';

}  // namespace

void TitleRewardBridge::Awake() { LoadClaimed(); }

void TitleRewardBridge::LoadClaimed() {
    claimed = TitleSet::Parse(engine::CheckedPrefs::GetString("[TitleRewardBridge]", KEY_CLAIMED),
                              kSeparator);
    loaded = true;
}

void TitleRewardBridge::OnEnable() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players) return;
    subscribed = players;
    token = players->OnTitleUpgraded.Subscribe(
        [this](const std::string& oldTitle, const std::string& newTitle) {
            HandleTitleUpgraded(oldTitle, newTitle);
        });
}

void TitleRewardBridge::OnDisable() {
    // A registry destroyed first has taken its subscribers with it.
    if (subscribed && PlayerManager::Existing() == subscribed)
        subscribed->OnTitleUpgraded.Unsubscribe(token);
    subscribed = nullptr;
}

void TitleRewardBridge::HandleTitleUpgraded(const std::string& oldTitle,
                                            const std::string& newTitle) {
    // Covers an upgrade that arrives before Awake has read the store: saving an unread set would
    // drop the titles stored earlier.
    if (!loaded) LoadClaimed();
    // insert reports false for a title already held, so reaching it again neither saves nor logs.
    if (!claimed.insert(newTitle).second) return;
    engine::Prefs::SetString(KEY_CLAIMED, TitleSet::Join(claimed, kSeparator));
    engine::Prefs::Save();
    engine::Log::Debug("[TitleRewardBridge] 称谓升级记录：" + oldTitle + " → " + newTitle +
                       "（金币由PlayerManager发放）");
}

}  // namespace game
