#pragma once

#include <string>

#include "economy/AutoHidePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

// Shows a coin reward: "奖励", a description and "+N 金币".
class RewardPopup : public AutoHidePopup {
public:
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* descText = nullptr;
    engine::ui::Text* amountText = nullptr;

    void ShowCoins(int coins, const std::string& desc);
};

}  // namespace game
