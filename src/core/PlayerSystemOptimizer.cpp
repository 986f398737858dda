/*
 * Turns an assignment mode into the side that moves first, and logs the outcome or a bad pairing.
 * It keeps no state between calls.
 */
#include "core/PlayerSystemOptimizer.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

const char* ToString(PlayerAssignmentMode value) {
    switch (value) {
        case PlayerAssignmentMode::Auto:
            return "Auto";
        case PlayerAssignmentMode::BlackFirst:
            return "BlackFirst";
        case PlayerAssignmentMode::WhiteFirst:
            return "WhiteFirst";
        case PlayerAssignmentMode::Random:
            return "Random";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

Player PlayerSystemOptimizer::GetFirstPlayer(PlayerAssignmentMode mode) {
    switch (mode) {
        case PlayerAssignmentMode::WhiteFirst:
            return Player::White;
        case PlayerAssignmentMode::Random:
            // The comparison is strict, so a draw of exactly 0.5 gives White.
            return engine::Random::Value() > 0.5f ? Player::Black : Player::White;
        // Auto, BlackFirst and unknown values all end here.
        default:
            return Player::Black;
    }
}

void PlayerSystemOptimizer::InitializePlayers(GameMode gameMode,
                                              PlayerAssignmentMode assignmentMode) {
    // The side goes into the log line only. In Random mode a separate GetFirstPlayer call draws
    // again and may differ.
    const Player first = GetFirstPlayer(assignmentMode);
    engine::ProjectLogger::Info(std::string("[PlayerSystemOptimizer] 初始化玩家系统 - 游戏模式: ") +
                                ToString(gameMode) + ", 分配模式: " + ToString(assignmentMode) +
                                ", 先手: " + ToString(first));
}

bool PlayerSystemOptimizer::ValidatePlayerAssignment(Player blackPlayer, Player whitePlayer) {
    // Only equality is tested: two None values are rejected, while Black with None passes.
    if (blackPlayer != whitePlayer) return true;
    engine::ProjectLogger::Error("[PlayerSystemOptimizer] 玩家分配错误：黑白方不能相同");
    return false;
}

}  // namespace game
