#pragma once

#include <string>
#include <vector>

#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

// The outcome of a rules operation; it belongs to the caller that receives it.
struct GameRuleResult {
    bool success = false;
    std::string message;
    RewardType rewardType = RewardType::None;
    int rewardCount = 0;
    bool triggerTransitionPhase = false;
    bool isGameOver = false;
    Player winner = Player::None;
    Player nextPlayer = Player::None;
    Player playerForRewardAction = Player::None;
    // No rule produces a draw; kept for the callers that read it.
    bool isDraw = false;
    std::vector<CellPos> changedPositions;

    GameRuleResult() = default;
    GameRuleResult(bool success, std::string message, RewardType rewardType = RewardType::None,
                   int rewardCount = 0, bool isGameOver = false, Player winner = Player::None,
                   Player nextPlayer = Player::None, Player playerForRewardAction = Player::None);

    static GameRuleResult Success(std::string message, Player nextPlayer = Player::None);
    static GameRuleResult SuccessWithReward(RewardType rewardType, int rewardCount,
                                            Player nextPlayer, std::string message = {});
    static GameRuleResult GameOver(Player winningPlayer, std::string message = {});
    static GameRuleResult Failure(std::string message);
};

}  // namespace game
