#pragma once

#include <bit>
#include <cstdint>

#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

// A board as two bit sets, one per colour. Cell (row, col) is bit row * 8 + col for every board
// size, so bit order is the row-by-row scan order the strategies use.
struct BitBoard {
    int size = 0;
    std::uint64_t black = 0;
    std::uint64_t white = 0;

    static constexpr int Index(int row, int col) { return row * 8 + col; }
    static constexpr std::uint64_t Bit(int row, int col) {
        return std::uint64_t{1} << Index(row, col);
    }
    static constexpr CellPos PosOf(int index) { return {index / 8, index % 8}; }

    // The n x n cells of `board` (n clamped to [0, 8]); cells outside the board read as empty.
    static BitBoard FromBoard(const Board& board, int n);
    static BitBoard FromBoard(const Board& board) { return FromBoard(board, board.Size()); }
    Board ToBoard() const;

    // Every cell of the board.
    std::uint64_t Valid() const;
    std::uint64_t Empty() const { return Valid() & ~(black | white); }
    // The stones of a colour; for Empty, the empty cells.
    std::uint64_t Of(PieceType type) const {
        if (type == PieceType::Black) return black;
        if (type == PieceType::White) return white;
        return type == PieceType::Empty ? Empty() : 0;
    }
    PieceType At(int row, int col) const {
        const std::uint64_t bit = Bit(row, col);
        if (black & bit) return PieceType::Black;
        if (white & bit) return PieceType::White;
        return PieceType::Empty;
    }

    friend bool operator==(const BitBoard&, const BitBoard&) = default;
};

// The number of set bits. Without a popcount instruction in the target (the default x86-64
// baseline has none) std::popcount becomes a library call, which dominated the search's time;
// this form compiles to a few inline operations everywhere.
constexpr int PopCount(std::uint64_t bits) {
#if defined(__POPCNT__) || defined(__ARM_NEON) || defined(__aarch64__)
    return std::popcount(bits);
#else
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
#endif
}

}  // namespace game
