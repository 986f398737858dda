/*
 * Shows a granted reward on a panel that fades in, then out on a claim or, without a claim button,
 * after a delay. ShowReward fills in the texts and starts the sequences; HidePanel is the common
 * way out for the button, the timer and ForceHide. The two sequence handles keep at most one fade
 * and one timer in charge of the panel.
 */
#include "ads/AdRewardDisplay.h"

#include <algorithm>
#include <utility>

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ads {

namespace {

struct PanelTexts {
    const char* title;
    std::string amount;
    bool gem;
};

// The granted coins are used for the first id only: 35 gives "+35 金币", and no value falls back to
// 20.
PanelTexts TextsFor(const std::string& slotId, std::optional<int> coins) {
    if (slotId == "reward_double_coins")
        return {"金币奖励", engine::Format("+{0} 金币", coins.value_or(20)), false};
    if (slotId == "unlock_special_piece") return {"解锁特殊棋子", "特殊棋子已解锁", true};
    if (slotId == "game_continue") return {"游戏续命奖励", "+1 续命次数", false};
    return {"广告奖励", "奖励已发放", false};
}

}  // namespace

void AdRewardDisplay::Awake() {
    if (rewardPanel) {
        group = rewardPanel->GetComponent<engine::ui::CanvasGroup>();
        // Fades work on the group's alpha, so a panel without a group is given one.
        if (!group) group = rewardPanel->AddComponent<engine::ui::CanvasGroup>();
        rewardPanel->SetActive(false);
    }
    if (claimButton) claimToken = claimButton->onClick.Subscribe([this] { OnClaimButtonClick(); });
}

void AdRewardDisplay::OnDestroy() {
    if (claimButton && claimToken) claimButton->onClick.Unsubscribe(claimToken);
    claimButton = nullptr;
}

bool AdRewardDisplay::IsShowing() const { return rewardPanel && rewardPanel->ActiveSelf(); }

void AdRewardDisplay::ShowReward(const AdResult& result, std::function<void()> onClaimed,
                                 std::optional<int> coinsGranted) {
    current = result;
    claimAction = std::move(onClaimed);
    const PanelTexts texts = TextsFor(result.AdSlotId, coinsGranted);
    if (rewardTitleText) rewardTitleText->text = texts.title;
    if (rewardAmountText) rewardAmountText->text = texts.amount;
    if (rewardIcon) rewardIcon->sprite = texts.gem ? gemIcon : coinIcon;
    if (claimButtonText) claimButtonText->text = "领取奖励";
    ShowPanel();
    // A timer left from the previous reward would otherwise close this one early.
    StopSequence(autoHide);
    if (!claimButton) autoHide = StartSequence(HideLater(displayDuration));
}

void AdRewardDisplay::OnClaimButtonClick() {
    if (claimAction) claimAction();
    HidePanel();
}

void AdRewardDisplay::ShowPanel() {
    if (!rewardPanel) return;
    rewardPanel->SetActive(true);
    // A fade-out still running would keep lowering the alpha and finally deactivate the panel just
    // shown.
    StopSequence(fade);
    if (group) group->alpha = 0;
    fade = StartSequence(Fade(0, 1, fadeInTime, false));
}

void AdRewardDisplay::HidePanel() {
    StopSequence(fade);
    StopSequence(autoHide);
    // A panel that is already inactive has nothing to fade; starting from alpha 1 is meant for a
    // visible one.
    if (!rewardPanel || !rewardPanel->ActiveSelf()) return;
    fade = StartSequence(Fade(1, 0, fadeOutTime, true));
}

// Moves the alpha linearly, one step per frame: from 0 to 1 over 0.5 seconds, 0.1 seconds in gives
// 0.2. The clamp absorbs the last frame's overshoot, and a duration of 0 skips the loop and lands
// on `to` at once.
engine::Sequence AdRewardDisplay::Fade(float from, float to, float duration, bool deactivateAtEnd) {
    if (!group) co_return;
    float elapsed = 0;
    group->alpha = from;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        group->alpha =
            from + (to - from) * std::clamp(duration > 0 ? elapsed / duration : 1.f, 0.f, 1.f);
    }
    group->alpha = to;
    // Deactivated only after the last step, since IsShowing reads the active state and so stays
    // true during the fade-out.
    if (deactivateAtEnd && rewardPanel) rewardPanel->SetActive(false);
}

engine::Sequence AdRewardDisplay::HideLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    autoHide = {};  // this sequence ends here; HidePanel must not stop it
    HidePanel();
}

}  // namespace game::ads
