/*
 * Converts between the cell-by-cell Board and the two-colour bit form, and looks up which cells
 * exist for a size.
 */
#include "ai/BitBoard.h"

#include "ai/BoardMasks.h"

namespace game {

BitBoard BitBoard::FromBoard(const Board& board, int n) {
    BitBoard bits;
    // The clamp keeps each Bit(r, c) inside the 64 bits; n = 10 is read as 8.
    bits.size = n < 0 ? 0 : (n > Board::MaxSize ? Board::MaxSize : n);
    for (int r = 0; r < bits.size; ++r) {
        for (int c = 0; c < bits.size; ++c) {
            const PieceType type = board.At(r, c);
            if (type == PieceType::Black) bits.black |= Bit(r, c);
            if (type == PieceType::White) bits.white |= Bit(r, c);
        }
    }
    return bits;
}

Board BitBoard::ToBoard() const {
    Board board(size);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c)
            board(r, c) = At(r, c);
    }
    return board;
}

std::uint64_t BitBoard::Valid() const { return BoardMasks::For(size).valid; }

}  // namespace game
