/*
 * Drives one ad button through a cycle of refresh, click, request and answer. Start finds the
 * service manager and subscribes to the click, and later refreshes work out a single state that
 * Display puts on the widgets. A click sets isRequestInProgress, which outranks the other states
 * until OnAnswer clears it. Request numbers and the alive flag decide whether an answer still
 * concerns this button.
 */
#include "ads/AdButtonController.h"

#include <cmath>

#include "ads/AdConfig.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "ads/CooldownText.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ads {

// Asks for the slot's state and drops the result: the call is made for its effect on the slot
// manager, ahead of the first refresh.
void AdButtonController::Awake() {
    AdSlotManager* slots = AdSlotManager::EnsureExists();
    if (!slots) {
        engine::Log::Warning("[AdButtonController] 强制初始化 AdSlotManager 失败: no world");
        return;
    }
    slots->GetSlotState(adSlotId);
}

void AdButtonController::Start() {
    front = AdServiceManager::Instance();
    if (!front) {
        engine::Log::Error("[AdButtonController] AdServiceManager 未找到");
        // Returns before the click is subscribed, so without a service manager the button does not
        // react.
        SetEnabled(false);
        return;
    }
    if (adButton) clickToken = adButton->onClick.Subscribe([this] { OnAdButtonClick(); });
    RefreshButtonState();
    RefreshPreview();
}

// A pending request may answer after this point. Clearing the flag stops the callback while the
// component still exists, and once its members are gone the callback's weak pointer no longer
// locks.
void AdButtonController::OnDestroy() {
    *alive = false;
    if (adButton && clickToken) adButton->onClick.Unsubscribe(clickToken);
    adButton = nullptr;
}

// The slot manager's table comes first; the service manager is asked when that has no entry. Gives
// null when neither knows the slot or Start has not yet found the service manager.
const AdSlotConfig* AdButtonController::Config() const {
    if (const AdSlotManager* slots = AdSlotManager::Instance())
        if (const AdSlotConfig* config = slots->GetSlotConfig(adSlotId)) return config;
    return front ? front->GetAdSlotConfig(adSlotId) : nullptr;
}

// The first matching state wins: loading, unavailable, daily limit, cooldown, available. A slot
// that is both at its limit and cooling down therefore shows the limit.
void AdButtonController::RefreshButtonState() {
    if (isRequestInProgress) {
        Display(Shown::Loading, 0);
        return;
    }
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotConfig* config = Config();
    if (!slots || !config || !config->IsEnabled) {
        Display(Shown::Unavailable, 0);
        return;
    }
    // The daily reset runs first, so a new UTC day frees the button.
    slots->ResetDailyIfNeeded(adSlotId);
    const AdSlotState* state = slots->GetSlotState(adSlotId);
    if (state && state->IsDailyLimitReached(config->DailyLimit)) {
        Display(Shown::Limit, 0);
        return;
    }
    const double remaining = state ? state->GetRemainingCooldown(config->Cooldown()) : 0;
    if (remaining > 0) {
        // Whole seconds keep the text unchanged between ticks: 12.7 and 12.1 both give 12. With
        // 0.4 left the state is still Cooldown, showing 0, so the button stays disabled until the
        // time has fully passed.
        Display(Shown::Cooldown, static_cast<std::int64_t>(std::floor(remaining)));
        return;
    }
    Display(Shown::Available, 0);
}

void AdButtonController::Display(Shown what, std::int64_t seconds) {
    // The per-frame call ends here unless the state or the second has changed. Colours or labels
    // altered from outside are therefore not picked up until the next change.
    if (what == shown && seconds == shownSeconds) return;
    shown = what;
    shownSeconds = seconds;
    engine::Color color = availableColor;
    std::string status = "点击观看";
    switch (what) {
        case Shown::Loading:
            color = cooldownColor;
            status = "加载中...";
            break;
        case Shown::Unavailable:
            color = disabledColor;
            status = "不可用";
            break;
        case Shown::Limit:
            color = disabledColor;
            status = "今日已达上限";
            break;
        case Shown::Cooldown:
            color = cooldownColor;
            status = FormatCooldown(static_cast<double>(seconds));
            break;
        case Shown::Available:
        case Shown::Nothing:
            break;
    }
    if (adButton) adButton->interactable = what == Shown::Available;
    if (buttonImage) buttonImage->color = color;
    if (statusText) {
        statusText->text = std::move(status);
        statusText->color = color;
    }
}

void AdButtonController::RefreshPreview() {
    if (!rewardPreviewText) return;
    const AdSlotConfig* config = Config();
    rewardPreviewText->text = config ? config->GetRewardPreview() : rewardDescription;
}

void AdButtonController::OnAdButtonClick() {
    if (!front || isRequestInProgress) return;
    AdSlotManager* slots = AdSlotManager::Instance();
    // Asks again at the moment of the click, because the display dates from the last refresh.
    if (!slots || !slots->CanWatch(adSlotId)) {
        RefreshButtonState();
        return;
    }
    // Set before the request goes out: if the answer came back inside RequestAd, setting it
    // afterwards would leave the button loading for good.
    isRequestInProgress = true;
    RefreshButtonState();
    // The callback keeps its own number. If the slot changes while request 3 is open, requestId
    // becomes 4 and answer 3 is dropped.
    const std::uint64_t request = ++requestId;
    front->RequestAd(adSlotId,
                     [this, request, weak = std::weak_ptr<bool>(alive)](const AdResult& r) {
                         const auto token = weak.lock();
                         if (!token || !*token || request != requestId) return;
                         OnAnswer(r);
                     });
}

void AdButtonController::OnAnswer(const AdResult& result) {
    // Cleared before the event is raised, so a handler may start another request; the refresh at
    // the end then shows that one as loading.
    isRequestInProgress = false;
    if (result.Status == AdStatus::Success) OnAdRewardGranted.Raise(adSlotId, result);
    if (result.Status == AdStatus::Failed)
        engine::Log::Warning("[AdButtonController] 广告观看失败: " + result.ErrorMessage);
    RefreshButtonState();
}

void AdButtonController::SetAdSlotId(const std::string& newSlotId) {
    adSlotId = newSlotId;
    ++requestId;  // an answer for the old slot is no longer waited for
    isRequestInProgress = false;
    // Forces the next Display to write, even if the new slot is in the same state as the old one.
    shown = Shown::Nothing;
    RefreshButtonState();
    RefreshPreview();
}

}  // namespace game::ads
