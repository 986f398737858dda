#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

// The coin wallet: the game's single currency. The balance is read once at creation, written
// (and the store saved) at every change, and every change is announced by OnBalanceChanged.
// There is no lazy creation: callers test Instance() for null.
class CoinManager : public engine::Component {
public:
    static constexpr const char* PREFS_COINS = "CoinsBalance";

    static CoinManager* Instance() { return instance; }
    static void SetInstance(CoinManager* wallet) { instance = wallet; }

    // Balance of a fresh install; set before the wallet comes alive.
    int initialCoins = 0;
    // Upper bound of the balance when greater than 0.
    int maxCoins = 0;
    // At creation the wallet adds a TitleRewardBridge to its own object when there is none.
    bool autoAttachTitleRewardBridge = true;

    engine::Event<int> OnBalanceChanged;

    int Balance() const { return balance; }
    // Non-positive amounts are ignored. The sum saturates at the cap, or at the largest int.
    void AddCoins(int amount, const std::string& reason);
    // True when the coins were taken, or when nothing had to be taken (amount <= 0).
    bool SpendCoins(int amount, const std::string& reason);
    bool HasEnough(int amount) const { return balance >= amount; }
    void Save();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadBalance();

    int balance = 0;

    static CoinManager* instance;
};

}  // namespace game
