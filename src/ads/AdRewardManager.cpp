/*
 * Turns rewarded ad results into coins, skins or fixed rewards and has the outcome shown. Results
 * arrive through the consumer's event; a configured slot is dispatched by its reward type, any
 * other by its slot id. Each path returns a Grant, whose `failed` flag decides between the failure
 * popup and the reward panel, and whose `coins` supply the amount to show. Previews read the same
 * reward fields as the fixed grants.
 */
#include "ads/AdRewardManager.h"

#include <climits>

#include "ads/AdInstance.h"
#include "ads/AdResultConsumer.h"
#include "ads/AdRewardDisplay.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSkinGrant.h"
#include "ads/AdSlotManager.h"
#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

AdRewardManager* AdRewardManager::instance = nullptr;

namespace {

// GrantReward, GetRewardPreview and CanGrantReward each compare against these ids, so a new one
// needs a branch in all three. AdRewardDisplay spells out the same ids for its panel texts.
constexpr const char* kDoubleCoins = "reward_double_coins";
constexpr const char* kSpecialPiece = "unlock_special_piece";
constexpr const char* kContinue = "game_continue";

}  // namespace

void AdRewardManager::Awake() {
    if (!ClaimAdInstance(instance, this, true)) return;
}

void AdRewardManager::Start() {
    // A duplicate that lost the claim must not subscribe, or one ad would be granted twice.
    if (instance != this) return;
    // The service front registers itself in its Awake, so it is looked up here rather than in this
    // manager's Awake.
    if (!resultConsumer)
        if (AdServiceManager* front = AdServiceManager::Instance())
            resultConsumer = front->GetSceneObject()->GetComponent<AdResultConsumer>();
    if (resultConsumer) {
        resultToken = resultConsumer->OnAdResultReceived.Subscribe(
            [this](const std::string& id, const AdResult& result) {
                OnAdResultReceived(id, result);
            });
    } else {
        engine::Log::Warning("[AdRewardManager] 未找到 AdResultConsumer，请检查场景绑定");
    }
    if (!rewardDisplay)
        engine::Log::Warning("[AdRewardManager] rewardDisplay 未绑定，奖励面板将无法显示");
}

void AdRewardManager::OnDestroy() {
    // The consumer lives on the same kept object or was handed in by the scene, which tears
    // both down together; it is only reached while this manager is registered.
    if (resultConsumer && resultToken) resultConsumer->OnAdResultReceived.Unsubscribe(resultToken);
    resultConsumer = nullptr;
    if (instance == this) instance = nullptr;
}

void AdRewardManager::OnAdResultReceived(const std::string& adSlotId, const AdResult& result) {
    // The consumer raises its event for failed and unfinished ads as well; this check keeps them
    // from being paid.
    if (!result.EarnsReward()) return;
    const AdSlotManager* slots = AdSlotManager::Instance();
    const Grant grant = slots && slots->GetSlotConfig(adSlotId) ? DispatchRewardBySlotId(adSlotId)
                                                                : GrantReward(adSlotId, result);
    // A failed grant ends here with the popup, so the panel never announces coins or a skin that
    // were not given.
    if (grant.failed) {
        ReportNotGiven();
        return;
    }
    if (rewardDisplay)
        rewardDisplay->ShowReward(
            result,
            [id = adSlotId] { engine::ProjectLogger::Info("[AdRewardManager] 奖励已领取: " + id); },
            grant.coins);
}

void AdRewardManager::ReportNotGiven() {
    if (popupMessage) popupMessage->Show("奖励发放失败，请稍后再试");
}

AdRewardManager::Grant AdRewardManager::GrantCoins(int amount, const std::string& reason) {
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) {
        // Marked as failed, not merely as not given, so that the player is told.
        engine::Log::Error("[AdRewardManager] CoinManager 不存在，无法发放金币");
        return {false, std::nullopt, true};
    }
    // The wallet's own change is reported rather than the requested amount, so the panel shows
    // what was really added: a balance going from 100 to 120 reports 20.
    const int before = wallet->Balance();
    wallet->AddCoins(amount, reason);
    return {true, wallet->Balance() - before};
}

AdRewardManager::Grant AdRewardManager::DispatchRewardBySlotId(std::string_view adSlotId) {
    const std::string id(adSlotId);
    const AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotConfig* config = slots ? slots->GetSlotConfig(adSlotId) : nullptr;
    if (!config) {
        engine::Log::Warning("[AdRewardManager] 未找到广告位配置: " + id);
        return {};
    }
    switch (config->RewardType) {
        case RewardType::Coin:
            return GrantCoins(config->coinAmount, "广告奖励:" + id);
        case RewardType::Skin:
            return GrantSkin(*config);
        // A slot configured without a reward type leaves the switch and is tried against the fixed
        // rewards below.
        case RewardType::None:
            break;
    }
    // Screens out unknown ids, and the coin reward when there is no wallet. The result built here
    // only fills the parameter, which GrantReward does not read.
    if (CanGrantReward(adSlotId))
        return GrantReward(adSlotId, AdResult(AdStatus::Success, id, true));
    engine::Log::Warning("[AdRewardManager] 无法发放奖励（条件不满足）: " + id);
    return {};
}

AdRewardManager::Grant AdRewardManager::GrantSkin(const AdSlotConfig& config) {
    // GrantAdSkin answers with a problem text, where empty means success. No coin amount is
    // returned for a skin, so the panel keeps its fixed wording.
    const std::string problem = GrantAdSkin(config.skinId, config.skinDays);
    if (!problem.empty()) {
        engine::Log::Warning(problem);
        return {false, std::nullopt, true};
    }
    return {true, std::nullopt};
}

AdRewardManager::Grant AdRewardManager::GrantReward(std::string_view adSlotId, const AdResult&) {
    const std::string id(adSlotId);
    // This amount comes from the manager's own field; a slot with a Coin configuration is paid its
    // coinAmount in DispatchRewardBySlotId instead.
    if (id == kDoubleCoins) return GrantCoins(doubleCoinsReward, "广告奖励:金币");
    if (id == kSpecialPiece) {
        engine::ProjectLogger::Info("[AdRewardManager] 解锁特殊棋子");
        return {true, std::nullopt};
    }
    if (id == kContinue) {
        engine::ProjectLogger::Info("[AdRewardManager] 游戏续命 +" +
                                    std::to_string(continueGameReward));
        return {true, std::nullopt};
    }
    engine::Log::Warning("[AdRewardManager] 未知广告位奖励: " + id);
    return {};
}

std::string AdRewardManager::GetRewardPreview(std::string_view adSlotId) const {
    // Uses the field that GrantReward pays from, so a changed amount shows in both: the default 20
    // reads "20 金币".
    if (adSlotId == kDoubleCoins) return engine::Format("{0} 金币", doubleCoinsReward);
    if (adSlotId == kSpecialPiece) return "解锁特殊棋子";
    if (adSlotId == kContinue) return engine::Format("{0} 次续命", continueGameReward);
    return "未知奖励";
}

bool AdRewardManager::CanGrantReward(std::string_view adSlotId) const {
    // Only the wallet's presence is tested; nothing is paid or reserved here.
    if (adSlotId == kDoubleCoins) return CoinManager::Instance() != nullptr;
    return adSlotId == kSpecialPiece || adSlotId == kContinue;
}

}  // namespace game::ads
