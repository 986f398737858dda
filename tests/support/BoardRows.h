#pragma once

#include <initializer_list>
#include <string_view>

#include "core/Board.h"

namespace game::test {

// A board from rows of text: 'B' black, 'W' white, anything else empty. The dimension is the
// number of rows.
inline Board BoardFromRows(std::initializer_list<std::string_view> rows) {
    Board board(static_cast<int>(rows.size()));
    int r = 0;
    for (std::string_view row : rows) {
        for (int c = 0; c < board.Size() && c < static_cast<int>(row.size()); ++c) {
            board(r, c) = row[c] == 'B'   ? PieceType::Black
                          : row[c] == 'W' ? PieceType::White
                                          : PieceType::Empty;
        }
        ++r;
    }
    return board;
}

}  // namespace game::test
