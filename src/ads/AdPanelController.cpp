/*
 * Drives one reusable ad panel: Show binds it to a slot, Update refreshes its text and watch
 * button about once a second, and a tap on the watch button sends the slot to AdServiceManager.
 * The answer may arrive after the panel was hidden, shown for another slot or destroyed, so it
 * must pass the alive flag and the requestId comparison before OnAnswer acts on it. Slot state
 * comes from AdSlotManager, which is looked up at each use and may be absent.
 */
#include "ads/AdPanelController.h"

#include "ads/AdInstance.h"
#include "ads/AdResult.h"
#include "ads/AdRewardManager.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ads {

AdPanelController* AdPanelController::instance = nullptr;

void AdPanelController::Awake() {
    // A duplicate returns before subscribing, so its tokens stay 0 and its OnDestroy leaves the
    // buttons and the registered instance alone.
    if (!ClaimAdInstance(instance, this, false)) return;
    if (panelRoot) panelRoot->SetActive(false);
    if (watchButton) watchToken = watchButton->onClick.Subscribe([this] { OnWatchClicked(); });
    if (closeButton) closeToken = closeButton->onClick.Subscribe([this] { Hide(); });
}

void AdPanelController::OnDestroy() {
    *alive = false;
    if (watchButton && watchToken) watchButton->onClick.Unsubscribe(watchToken);
    if (closeButton && closeToken) closeButton->onClick.Unsubscribe(closeToken);
    watchButton = closeButton = nullptr;
    if (instance == this) instance = nullptr;
}

// Points into the slot's configuration, for immediate use by the caller. Null stands for a missing
// manager, an unknown slot or an empty description alike.
const std::string* AdPanelController::OwnDescription() const {
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotConfig* config = slots ? slots->GetSlotConfig(currentSlotId) : nullptr;
    return config && !config->displayDescription.empty() ? &config->displayDescription : nullptr;
}

// Falls back in order: the slot's own text, the preview built from its configuration, the reward
// manager's preview by slot id, and last a fixed line.
std::string AdPanelController::Description() const {
    if (const std::string* own = OwnDescription()) return *own;
    AdSlotManager* slots = AdSlotManager::Instance();
    if (const AdSlotConfig* config = slots ? slots->GetSlotConfig(currentSlotId) : nullptr)
        return config->GetRewardPreview();
    if (const AdRewardManager* rewards = AdRewardManager::Instance())
        return rewards->GetRewardPreview(currentSlotId);
    return "观看广告获得奖励";
}

void AdPanelController::Show(const std::string& adSlotId) {
    if (!panelRoot) return;
    currentSlotId = adSlotId;
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotConfig* config = slots ? slots->GetSlotConfig(adSlotId) : nullptr;
    if (titleText)
        titleText->text =
            config ? (config->displayName.empty() ? adSlotId : config->displayName) : "广告奖励";
    if (rewardIcon)
        rewardIcon->sprite =
            !config || config->RewardType == RewardType::Coin ? coinIcon : otherIcon;
    // Raising requestId cuts off an ad still running from an earlier Show. For example, a first
    // Show makes it 1 and a tap 2; showing another slot makes it 3, so the answer carrying 2 no
    // longer matches and cannot hide the new slot's panel.
    isRequestInProgress = false;
    ++requestId;
    Refresh();
    isPanelVisible = true;
    panelRoot->SetActive(true);
    nextRefreshAt = engine::Time::time + 1;
}

void AdPanelController::Refresh() {
    AdSlotManager* slots = AdSlotManager::Instance();
    // A value means the slot cannot be watched: it replaces the description and disables the
    // button. A missing slot manager counts as such a reason.
    const auto reason = slots ? slots->GetCannotWatchReason(currentSlotId)
                              : std::optional<std::string>("广告位未配置");
    if (descriptionText) {
        // Refreshed each second: a slot's own description is compared, not copied.
        const std::string* own = reason ? nullptr : OwnDescription();
        if (own) {
            if (descriptionText->text != *own) descriptionText->text = *own;
        } else {
            std::string text = reason ? *reason : Description();
            if (descriptionText->text != text) descriptionText->text = std::move(text);
        }
    }
    if (watchButton) watchButton->interactable = !reason;
}

void AdPanelController::Update() {
    if (!isPanelVisible || currentSlotId.empty() || engine::Time::time < nextRefreshAt) return;
    nextRefreshAt = engine::Time::time + 1;
    // Refresh would enable the button again from the slot's state alone, so it is held back while
    // a request is out.
    if (!isRequestInProgress) Refresh();
}

void AdPanelController::OnWatchClicked() {
    if (currentSlotId.empty() || isRequestInProgress) return;
    AdServiceManager* front = AdServiceManager::Instance();
    if (!front) {
        engine::Log::Error("[AdPanelController] AdServiceManager 未找到");
        return;
    }
    AdSlotManager* slots = AdSlotManager::Instance();
    // Asked again at the tap, because the button's state can be up to a second old.
    if (!slots || !slots->CanWatch(currentSlotId)) {
        engine::Log::Warning("[AdPanelController] 广告位不可观看: " + currentSlotId);
        return;
    }
    // Must be set before RequestAd, which can answer before it returns, for instance when another
    // ad is playing. Set afterwards, the flag would stay true and block later taps.
    isRequestInProgress = true;
    if (watchButton) watchButton->interactable = false;
    const std::uint64_t request = ++requestId;
    front->RequestAd(currentSlotId,
                     [this, request, weak = std::weak_ptr<bool>(alive)](const AdResult& result) {
                         const auto token = weak.lock();
                         // The token is tested first, since requestId is read through `this` and
                         // may only be touched while the panel exists.
                         if (!token || !*token || request != requestId) return;
                         OnAnswer(result);
                     });
}

void AdPanelController::OnAnswer(const AdResult& result) {
    isRequestInProgress = false;
    if (result.EarnsReward()) {
        Hide();
        return;
    }
    // Without a reward the panel stays open for another try; the next Refresh disables the button
    // again if the slot has a reason.
    if (watchButton) watchButton->interactable = true;
}

void AdPanelController::Hide() {
    if (panelRoot) panelRoot->SetActive(false);
    currentSlotId.clear();
    isRequestInProgress = false;
    isPanelVisible = false;
    // Drops the panel's interest in a running ad, not the ad itself: its reward goes through the
    // result consumer, independent of this callback.
    ++requestId;
}

}  // namespace game::ads
