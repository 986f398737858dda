/*
 * Writes a one-time picture of the ad system to the debug log, and does nothing unless verbose
 * logging is on. It reads the managers through Instance, so looking for the slot manager does not
 * create it. It then prints one stored slot record as raw text and walks the world's root objects
 * for ad buttons.
 */
#include "ads/AdStartupDiagnostics.h"

#include <string>
#include <vector>

#include "ads/AdButtonController.h"
#include "ads/AdDataManager.h"
#include "ads/AdRewardManager.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

namespace {

// Takes an untyped pointer so that one helper serves the unrelated manager classes.
const char* Exists(const void* manager) { return manager ? "存在" : "缺失"; }

}  // namespace

void AdStartupDiagnostics::RunDiagnostics(const engine::World& world) {
    if (!AdServiceManager::VerboseLogging) return;
    engine::Log::Debug(std::string("[AdStartupDiagnostics] AdSlotManager: ") +
                       Exists(AdSlotManager::Instance()) +
                       ", AdServiceManager: " + Exists(AdServiceManager::Instance()) +
                       ", AdRewardManager: " + Exists(AdRewardManager::Instance()) +
                       ", AdDataManager: " + Exists(AdDataManager::Instance()));
    // The key is built from the slot manager's own prefix, so it matches what SaveSlotState
    // writes.
    const std::string key = std::string(AdSlotManager::PREFS_PREFIX) + "reward_double_coins";
    engine::Log::Debug("[AdStartupDiagnostics] " + key + " = " +
                       engine::Prefs::GetString(key, "(无)"));
    for (const auto& root : world.Roots())
        for (const AdButtonController* button :
             root->GetComponentsInChildren<AdButtonController>(true))
            engine::Log::Debug("[AdStartupDiagnostics] 广告按钮: " + button->SlotId());
}

}  // namespace game::ads
