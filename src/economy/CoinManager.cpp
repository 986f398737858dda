/*
 * Keeps the coin balance in memory and mirrors it to the preferences. Awake first settles which
 * object is the single wallet and then loads the balance. AddCoins and SpendCoins change the
 * balance, save it, log it and raise the event in that order, so listeners run when the new value
 * is already stored.
 */
#include "economy/CoinManager.h"

#include <climits>

#include "engine/CheckedPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "progress/TitleRewardBridge.h"

namespace game {

using engine::Format;

CoinManager* CoinManager::instance = nullptr;

namespace {

constexpr const char* kLogTag = "[CoinManager]";

}  // namespace

void CoinManager::Awake() {
    // A second wallet removes its own object and returns before loading, so the first one stays in
    // charge.
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject()->DontDestroyOnLoad();
    if (autoAttachTitleRewardBridge && !GetComponent<TitleRewardBridge>())
        GetSceneObject()->AddComponent<TitleRewardBridge>();
    LoadBalance();
}

void CoinManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving wallet.
    if (instance == this) instance = nullptr;
}

void CoinManager::LoadBalance() {
    // A negative balance cannot come from the wallet: it is damage like a value of the wrong
    // kind. Nothing is written here.
    balance = engine::CheckedPrefs::GetInt(kLogTag, PREFS_COINS, initialCoins, 0);
}

void CoinManager::AddCoins(int amount, const std::string& reason) {
    if (amount <= 0) return;
    // Saturating: a large balance must not wrap around.
    balance = amount > INT_MAX - balance ? INT_MAX : balance + amount;
    // With a cap of 100, adding 10 to 95 gives 100, while the log still names +10.
    if (maxCoins > 0 && balance > maxCoins) balance = maxCoins;
    Save();
    engine::ProjectLogger::Info(
        Format("[CoinManager] 增加金币 +{0}，原因: {1}，当前余额: {2}", amount, reason, balance));
    OnBalanceChanged.Raise(balance);
}

bool CoinManager::SpendCoins(int amount, const std::string& reason) {
    if (amount <= 0) return true;
    // A refusal changes nothing: no save and no event.
    if (balance < amount) {
        engine::Log::Warning(
            Format("[CoinManager] 金币不足，扣除失败，需要 {0}，当前 {1}", amount, balance));
        return false;
    }
    balance -= amount;
    Save();
    engine::ProjectLogger::Info(
        Format("[CoinManager] 扣除金币 -{0}，原因: {1}，当前余额: {2}", amount, reason, balance));
    OnBalanceChanged.Raise(balance);
    return true;
}

void CoinManager::Save() {
    engine::Prefs::SetInt(PREFS_COINS, balance);
    engine::Prefs::Save();
}

}  // namespace game
