#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/IAdService.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"

namespace game::ads {

class AdConfig;

// The simulated ad: after `mockDelay` seconds a draw from the shared random value decides
// success (below `successRate`), a skip (within 0.1 above it) or a failure.
class MockAdService : public engine::Component, public IAdService {
public:
    const AdConfig* adConfig = nullptr;
    float mockDelay = 2.f;
    float successRate = 0.8f;
    // The outcome's draw; the shared random value when empty (tests choose it).
    std::function<float()> drawSource;

    // For the full-screen stand-in of the ad: a slot's ad began (with its length) / ended.
    engine::Event<const std::string&, float> OnAdStarted;
    engine::Event<const std::string&> OnAdFinished;

    AdAvailability CheckAvailability(std::string_view adSlotId) override;
    void RequestAd(std::string_view adSlotId, Callback callback) override;
    void Initialize() override {}
    void Cleanup() override {}

    bool IsPlaying() const { return !pending.empty(); }

protected:
    // An ad cut short by the service going away still answers its caller, as cancelled.
    void OnDisable() override;

private:
    struct Pending {
        std::uint64_t id = 0;
        std::string slotId;
        Callback callback;
    };

    engine::Sequence PlayMockAd(std::uint64_t id);
    AdResult DrawOutcome(const std::string& slotId) const;

    std::vector<Pending> pending;
    std::uint64_t nextId = 1;
    std::shared_ptr<bool> liveness = std::make_shared<bool>(true);
};

}  // namespace game::ads
