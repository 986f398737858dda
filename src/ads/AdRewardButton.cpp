/*
 * Pays coins for watched ads up to a daily limit, with the count kept in DailyCounter. A tap that
 * passes the checks only raises OnRequestAd; RequestAdsOfSlot can bind that event to an ad
 * request, and a rewarded answer ends in OnAdCompleted, which counts, pays and refreshes the
 * button.
 */
#include "ads/AdRewardButton.h"

#include "ads/AdServiceManager.h"
#include "economy/CoinManager.h"
#include "economy/DailyCounter.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::ads {

void AdRewardButton::Awake() {
    if (!button) button = GetSceneObject()->GetComponent<engine::ui::Button>();
    if (button) clickToken = button->onClick.Subscribe([this] { OnClick(); });
    RefreshState();
}

void AdRewardButton::OnDestroy() {
    *alive = false;
    if (button && clickToken) button->onClick.Unsubscribe(clickToken);
    button = nullptr;
}

bool AdRewardButton::LimitReached() const {
    return DailyCounter::GetCount(FeatureKey) >= dailyLimit;
}

void AdRewardButton::RefreshState() {
    const int count = DailyCounter::GetCount(FeatureKey);
    if (button) button->interactable = count < dailyLimit;
    // shownCount starts at -1, so the first refresh writes the label, such as "0/5" with the
    // default limit.
    if (countText && count != shownCount)
        countText->text = engine::Format("{0}/{1}", count, dailyLimit);
    shownCount = count;
}

void AdRewardButton::OnClick() {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        engine::Log::Warning("[AdRewardButton] 按钮未激活，忽略点击");
        return;
    }
    if (LimitReached()) {
        engine::Log::Warning("[AdRewardButton] 今日广告次数已达上限");
        return;
    }
    OnRequestAd.Raise();
}

void AdRewardButton::OnAdCompleted() {
    // Checked again because the count may have moved since the tap: at 4 of 5, one completed ad
    // makes it 5 and a second one finishing later pays nothing.
    if (LimitReached()) {
        engine::Log::Warning("[AdRewardButton] 已达上限，忽略奖励");
    } else {
        DailyCounter::Increment(FeatureKey, 1);
        if (CoinManager* wallet = CoinManager::Instance())
            wallet->AddCoins(rewardCoins, FeatureKey);
    }
    RefreshState();
}

void AdRewardButton::RequestAdsOfSlot(const std::string& slotId) {
    // Each call adds another subscriber, so binding twice would request two ads per tap. The weak
    // token guards the answer, which can outlive the button.
    OnRequestAd.Subscribe([this, slotId, weak = std::weak_ptr<bool>(alive)] {
        AdServiceManager* front = AdServiceManager::Instance();
        if (!front) return;
        front->RequestAd(slotId, [this, weak](const AdResult& result) {
            const auto token = weak.lock();
            if (token && *token && result.EarnsReward()) OnAdCompleted();
        });
    });
}

}  // namespace game::ads
