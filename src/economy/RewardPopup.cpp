/*
 * Fills whichever reward texts are assigned, then reveals the popup; 20 coins read "+20 金币".
 */
#include "economy/RewardPopup.h"

#include "engine/Format.h"
#include "engine/ui/Text.h"

namespace game {

void RewardPopup::ShowCoins(int coins, const std::string& desc) {
    if (titleText) titleText->text = "奖励";
    if (descText) descText->text = desc;
    if (amountText) amountText->text = engine::Format("+{0} 金币", coins);
    Reveal();
}

}  // namespace game
