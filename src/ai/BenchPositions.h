#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/GameEnums.h"

namespace game {

// A fixed position for the search benchmark: the phase, the colour to move (the searcher's)
// and the board.
struct BenchPosition {
    bool movingPhase = false;
    PieceType sideToMove = PieceType::White;
    Board board;
};

// The text form: lines starting with '#' and blank lines are skipped; each position is a header
// "place B" or "move W" followed by n rows of n cells ('.' empty, 'B' black, 'W' white), n from
// 1 to 8. None when the text does not follow it.
std::optional<std::vector<BenchPosition>> ParseBenchPositions(std::string_view text);
std::optional<std::vector<BenchPosition>> LoadBenchPositions(const std::string& path);

}  // namespace game
