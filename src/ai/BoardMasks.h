#pragma once

#include <array>
#include <cstdint>

namespace game {

// Precomputed cell sets of one board size (bit row * 8 + col), built once per size, and the
// guarded one-cell shifts that read a neighbour's bit into a cell's bit.
struct BoardMasks {
    static constexpr int LINE_LENGTH = 6;
    static constexpr int MAX_LINES = 2 * 8 * 3;  // runs of six: 3 per row and per column on 8x8
    static constexpr int MAX_SQUARES = 7 * 7;
    static constexpr int MAX_RINGS = 17;

    int size = 0;
    std::uint64_t valid = 0;
    std::array<std::uint64_t, 8> rows{};
    std::array<std::uint64_t, 8> cols{};
    // Cells that have a neighbour on that side inside the board.
    std::uint64_t hasRight = 0;
    std::uint64_t hasLeft = 0;
    std::uint64_t hasBelow = 0;
    std::uint64_t hasAbove = 0;
    // Top-left cells of the 2x2 blocks that lie inside the board.
    std::uint64_t squareTopLeft = 0;

    // Every run of six cells in a row or a column, rows first.
    std::array<std::uint64_t, MAX_LINES> lines{};
    int lineCount = 0;
    // Every 2x2 block, by top-left cell in scan order.
    std::array<std::uint64_t, MAX_SQUARES> squares{};
    int squareCount = 0;

    // Per cell: the cells of its row (column) at distance 1..5, the cell itself excluded.
    std::array<std::uint64_t, 64> rowWindow{};
    std::array<std::uint64_t, 64> colWindow{};
    // Per cell: its orthogonal neighbours.
    std::array<std::uint64_t, 64> adjacent4{};

    // Cells grouped by the centre score (10 - |x - n/2| - |y - n/2|) * 100, highest first.
    std::array<std::uint64_t, MAX_RINGS> rings{};
    std::array<int, MAX_RINGS> ringScore{};
    int ringCount = 0;

    // Sizes outside [0, 8] are clamped.
    static const BoardMasks& For(int size);

    // Bit p of the result is the bit of p's neighbour on that side (0 where there is none).
    std::uint64_t Right(std::uint64_t bits) const { return (bits >> 1) & hasRight; }
    std::uint64_t Left(std::uint64_t bits) const { return (bits << 1) & hasLeft; }
    std::uint64_t Below(std::uint64_t bits) const { return (bits >> 8) & hasBelow; }
    std::uint64_t Above(std::uint64_t bits) const { return (bits << 8) & hasAbove; }
};

}  // namespace game
