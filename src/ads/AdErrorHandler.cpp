/*
 * Turns ad availability errors into configured messages and logs playback failures. Awake claims
 * the shared instance, whose table HandleError searches.
 */
#include "ads/AdErrorHandler.h"

#include "ads/AdInstance.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

AdErrorHandler* AdErrorHandler::instance = nullptr;

void AdErrorHandler::Awake() {
    if (!ClaimAdInstance(instance, this, false)) return;
}

void AdErrorHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdErrorHandler::HandleError(AdAvailability availability, const std::function<void()>&) {
    // Without an instance there is no table to search, so the error passes silently.
    if (!instance) return;
    for (const ErrorConfig& config : instance->errorConfigs) {
        // The first entry for an availability wins; a later duplicate is not reached, and an
        // unlisted value logs nothing.
        if (config.AvailabilityError != availability) continue;
        engine::ProjectLogger::Info("[AdErrorHandler] 显示错误: " + config.UserMessage);
        return;
    }
}

// Does not use the table, so it logs even when no instance is set.
void AdErrorHandler::HandleAdFailure(std::string_view adSlotId, std::string_view errorMessage) {
    engine::Log::Warning("[AdErrorHandler] 广告播放失败: " + std::string(adSlotId) +
                         ", 错误: " + std::string(errorMessage));
}

}  // namespace game::ads
