#pragma once

#include <string>

namespace game {

class PopupMessage;
class RewardPopup;

// Spending and granting coins with the popups the screens show.
class CoinService {
public:
    // False without a wallet (no popup) or when the balance is short: then `failMsg` is shown
    // on `popup` when one is given.
    static bool TrySpend(int amount, const std::string& reason, PopupMessage* popup,
                         const std::string& failMsg);
    // The popup shows the amount asked for, whatever the wallet's cap made of it.
    static void Grant(int amount, const std::string& reason, RewardPopup* popup,
                      const std::string& desc);
};

}  // namespace game
