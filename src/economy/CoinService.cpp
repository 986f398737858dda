/*
 * Wraps CoinManager for the screens: each call looks up the wallet afresh and logs an error when
 * there is none. TrySpend uses its popup for failure, Grant for success.
 */
#include "economy/CoinService.h"

#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "economy/RewardPopup.h"
#include "engine/Log.h"

namespace game {

namespace {

constexpr const char* kMissingWallet = "[CoinService] CoinManager 缺失";

}  // namespace

bool CoinService::TrySpend(int amount, const std::string& reason, PopupMessage* popup,
                           const std::string& failMsg) {
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) {
        engine::Log::Error(kMissingWallet);
        return false;
    }
    // SpendCoins checks and deducts in one call, so no separate balance test is needed.
    if (wallet->SpendCoins(amount, reason)) return true;
    if (popup) popup->Show(failMsg);
    return false;
}

void CoinService::Grant(int amount, const std::string& reason, RewardPopup* popup,
                        const std::string& desc) {
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) {
        engine::Log::Error(kMissingWallet);
        return;
    }
    // The coins are stored before the popup is touched, so the grant does not depend on one being
    // given.
    wallet->AddCoins(amount, reason);
    if (popup) popup->ShowCoins(amount, desc);
}

}  // namespace game
