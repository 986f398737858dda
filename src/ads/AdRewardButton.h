#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game::ads {

// The store's daily coin button: up to `dailyLimit` watched ads a local day, each paying
// `rewardCoins` when its ad completes. What requests the ad is bound to OnRequestAd by the
// scene, which calls OnAdCompleted at the ad's end.
class AdRewardButton : public engine::Component {
public:
    static constexpr const char* FeatureKey = "AdReward";

    int dailyLimit = 5;
    int rewardCoins = 20;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* countText = nullptr;
    engine::Event<> OnRequestAd;

    void OnClick();
    void OnAdCompleted();
    void RefreshState();
    // Binds OnRequestAd to the ad of `slotId` through the service front; a completed ad calls
    // OnAdCompleted (while this button exists).
    void RequestAdsOfSlot(const std::string& slotId);

protected:
    void Awake() override;
    void OnEnable() override { RefreshState(); }
    void OnDestroy() override;

private:
    bool LimitReached() const;

    int shownCount = -1;
    std::uint64_t clickToken = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game::ads
