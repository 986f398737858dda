#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdResult.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::ads {

class AdServiceManager;
class AdSlotManager;
struct AdSlotConfig;

// A button that requests its slot's ad directly and shows, every frame, whether it can: loading,
// unavailable, today's limit, the cooldown left, or "点击观看". Idle frames neither write to the
// store nor build text.
class AdButtonController : public engine::Component {
public:
    engine::ui::Button* adButton = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    std::string adSlotId = "reward_double_coins";
    engine::Color availableColor{0, 1, 0, 1};
    engine::Color cooldownColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color disabledColor{1, 0, 0, 1};
    engine::ui::Text* rewardPreviewText = nullptr;
    std::string rewardDescription = "观看广告获得奖励";

    // Raised when this button's ad succeeded.
    engine::Event<const std::string&, const AdResult&> OnAdRewardGranted;

    const std::string& SlotId() const { return adSlotId; }
    void RefreshButtonState();
    void SetAdSlotId(const std::string& newSlotId);
    void OnAdButtonClick();
    bool IsRequestInProgress() const { return isRequestInProgress; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { RefreshButtonState(); }
    void OnDestroy() override;

private:
    enum class Shown { Nothing, Loading, Unavailable, Limit, Cooldown, Available };

    const AdSlotConfig* Config() const;
    void Display(Shown what, std::int64_t seconds);
    void RefreshPreview();
    void OnAnswer(const AdResult& result);

    AdServiceManager* front = nullptr;
    bool isRequestInProgress = false;
    Shown shown = Shown::Nothing;
    std::int64_t shownSeconds = -1;
    std::uint64_t requestId = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::uint64_t clickToken = 0;
};

}  // namespace game::ads
