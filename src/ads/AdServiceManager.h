#pragma once

#include <memory>
#include <string_view>

#include "ads/IAdService.h"
#include "engine/Component.h"

namespace game::ads {

class AdAnalytics;
class AdConfig;
class AdErrorHandler;
class AdResultConsumer;
struct AdSlotConfig;

// The front every ad control asks: it counts the request, hands it to the ad service, and on
// the outcome reports a failure, lets the result consumer grant and record it, then answers
// the caller. One ad plays at a time.
class AdServiceManager : public engine::Component, public IAdService {
public:
    const AdConfig* adConfig = nullptr;
    AdAnalytics* analytics = nullptr;
    AdErrorHandler* errorHandler = nullptr;
    AdResultConsumer* resultConsumer = nullptr;
    IAdService* adService = nullptr;  // which service runs is the scene's choice

    // Extra diagnostic lines across the ad system.
    static inline bool VerboseLogging = false;

    static AdServiceManager* Instance() { return instance; }

    AdAvailability CheckAvailability(std::string_view adSlotId) override;
    void RequestAd(std::string_view adSlotId, Callback callback) override;
    void Initialize() override;
    void Cleanup() override;

    const AdSlotConfig* GetAdSlotConfig(std::string_view adSlotId) const;
    AdAnalytics* GetAnalytics() const { return analytics; }
    bool IsAdPlaying() const { return adPlaying; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool adPlaying = false;
    // Outcomes that arrive after this front is gone still reach their caller, nothing else.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    static AdServiceManager* instance;
};

}  // namespace game::ads
