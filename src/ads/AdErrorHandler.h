#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdAvailability.h"
#include "engine/Component.h"

namespace game::ads {

// Presents ad failures: configured messages per availability error, and the failure log line.
class AdErrorHandler : public engine::Component {
public:
    struct ErrorConfig {
        AdAvailability AvailabilityError = AdAvailability::Available;
        std::string UserMessage;
        bool ShowRetryButton = false;
    };

    std::vector<ErrorConfig> errorConfigs;

    static AdErrorHandler* Instance() { return instance; }
    // Presents the first configuration for that availability; the retry action is not used.
    static void HandleError(AdAvailability availability, const std::function<void()>& onRetry);
    static void HandleAdFailure(std::string_view adSlotId, std::string_view errorMessage);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static AdErrorHandler* instance;
};

}  // namespace game::ads
