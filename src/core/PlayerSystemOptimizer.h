#pragma once

#include <cstdint>

#include "core/GameEnums.h"

namespace game {

enum class PlayerAssignmentMode : std::int32_t {
    Auto = 0,
    BlackFirst = 1,
    WhiteFirst = 2,
    Random = 3
};

const char* ToString(PlayerAssignmentMode value);

// A first-player utility; the match chooses its first player itself.
class PlayerSystemOptimizer {
public:
    static Player GetFirstPlayer(PlayerAssignmentMode mode);
    static void InitializePlayers(GameMode gameMode, PlayerAssignmentMode assignmentMode);
    static bool ValidatePlayerAssignment(Player blackPlayer, Player whitePlayer);
};

}  // namespace game
