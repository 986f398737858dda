/*
 * Builds rule outcomes through one constructor, with factories that fill in the usual
 * combinations. The constructor does not take triggerTransitionPhase, isDraw or changedPositions;
 * they keep their defaults until the caller sets them on the result.
 */
#include "core/GameRuleResult.h"

#include <utility>

namespace game {

GameRuleResult::GameRuleResult(bool success, std::string message, RewardType rewardType,
                               int rewardCount, bool isGameOver, Player winner, Player nextPlayer,
                               Player playerForRewardAction)
    : success(success),
      message(std::move(message)),
      rewardType(rewardType),
      rewardCount(rewardCount),
      isGameOver(isGameOver),
      winner(winner),
      nextPlayer(nextPlayer),
      playerForRewardAction(playerForRewardAction) {}

// nextPlayer is passed twice, so the side to move next is also the side named for the reward
// action.
GameRuleResult GameRuleResult::Success(std::string message, Player nextPlayer) {
    return GameRuleResult(true, std::move(message), RewardType::None, 0, false, Player::None,
                          nextPlayer, nextPlayer);
}

GameRuleResult GameRuleResult::SuccessWithReward(RewardType rewardType, int rewardCount,
                                                 Player nextPlayer, std::string message) {
    return GameRuleResult(true, std::move(message), rewardType, rewardCount, false, Player::None,
                          nextPlayer, nextPlayer);
}

// Counts as a success: callers tell it apart by isGameOver, with nextPlayer left at None.
GameRuleResult GameRuleResult::GameOver(Player winningPlayer, std::string message) {
    return GameRuleResult(true, std::move(message), RewardType::None, 0, true, winningPlayer);
}

GameRuleResult GameRuleResult::Failure(std::string message) {
    return GameRuleResult(false, std::move(message));
}

}  // namespace game
