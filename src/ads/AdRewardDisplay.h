#pragma once

#include <functional>
#include <optional>

#include "ads/AdResult.h"
#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::ads {

// The panel that announces a granted ad reward; it fades in, and out when claimed (or by
// itself after `displayDuration` when it has no claim button).
class AdRewardDisplay : public engine::Component {
public:
    engine::SceneObject* rewardPanel = nullptr;
    engine::ui::Text* rewardTitleText = nullptr;
    engine::ui::Text* rewardAmountText = nullptr;
    engine::ui::Image* rewardIcon = nullptr;
    engine::ui::Button* claimButton = nullptr;
    engine::ui::Text* claimButtonText = nullptr;
    float displayDuration = 3.f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    const engine::Sprite* coinIcon = nullptr;
    const engine::Sprite* gemIcon = nullptr;

    // `coinsGranted`: the coins the reward gave, shown instead of a fixed amount.
    void ShowReward(const AdResult& result, std::function<void()> onClaimed,
                    std::optional<int> coinsGranted = std::nullopt);
    void ForceHide() { HidePanel(); }
    bool IsShowing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClaimButtonClick();
    void ShowPanel();
    void HidePanel();
    engine::Sequence Fade(float from, float to, float duration, bool deactivateAtEnd);
    engine::Sequence HideLater(float seconds);

    engine::ui::CanvasGroup* group = nullptr;
    AdResult current;
    std::function<void()> claimAction;
    engine::SequenceHandle fade;
    engine::SequenceHandle autoHide;
    std::uint64_t claimToken = 0;
};

}  // namespace game::ads
