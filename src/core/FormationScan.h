#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game::formation {

// The line and square scans shared by the engine's tests and the raw tests of the computer
// opponents; they differ only in which cells count as members (IsMember(row, col) -> bool).

struct Offset {
    int dr;
    int dc;
};

// Horizontal first, then vertical.
inline constexpr std::array<Offset, 2> LINE_DIRECTIONS{{{0, 1}, {1, 0}}};

// The four 2x2 blocks having the examined cell as a corner: top-left, top-right, bottom-right,
// bottom-left corner; the examined cell ({0, 0}) comes first in each and must be a member like
// the other three.
inline constexpr std::array<std::array<Offset, 4>, 4> SQUARE_CANDIDATES{{
    {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {{{0, 0}, {0, -1}, {1, 0}, {1, -1}}},
    {{{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}},
    {{{0, 0}, {-1, 0}, {0, 1}, {-1, 1}}},
}};

// Whether at least requiredCount members lie in unbroken sequence through (row, col) along
// (dr, dc). The examined cell counts as one whatever it holds, so callers can also ask about a
// cell a stone is about to occupy.
template <typename IsMember>
bool LineInDirection(int row, int col, int requiredCount, int dr, int dc,
                     const IsMember& isMember) {
    if (requiredCount <= 1) return true;
    int count = 1;
    for (int step = 1; count < requiredCount && isMember(row + dr * step, col + dc * step); ++step)
        ++count;
    for (int step = 1; step < requiredCount && count < requiredCount &&
                       isMember(row - dr * step, col - dc * step);
         ++step)
        ++count;
    return count >= requiredCount;
}

template <typename IsMember>
bool AnyLine(int row, int col, int requiredCount, const IsMember& isMember) {
    for (const Offset& d : LINE_DIRECTIONS) {
        if (LineInDirection(row, col, requiredCount, d.dr, d.dc, isMember)) return true;
    }
    return false;
}

// isMember is a plain test (no side effects): the examined cell, first of every candidate, is
// tested once.
template <typename IsMember>
bool AnySquare(int row, int col, const IsMember& isMember) {
    if (!isMember(row, col)) return false;
    for (const auto& candidate : SQUARE_CANDIDATES) {
        bool complete = true;
        for (std::size_t i = 1; i < candidate.size(); ++i) {
            const Offset& cell = candidate[i];
            if (!isMember(row + cell.dr, col + cell.dc)) {
                complete = false;
                break;
            }
        }
        if (complete) return true;
    }
    return false;
}

// The same tests for every cell at once, on sets of cells given as Board::Bit masks (row * 8 +
// col, for either board size); members outside the board must not be set.

// Every cell that lies in six members in a row or in a column.
constexpr std::uint64_t InLinesOfSix(std::uint64_t members) {
    // Runs of six start at columns 0-2 (they stay within their row) or anywhere in a column.
    std::uint64_t rowStarts = members & 0x0707070707070707ull;
    std::uint64_t columnStarts = members;
    for (int step = 1; step < 6; ++step) {
        rowStarts &= members >> step;
        columnStarts &= members >> (step * 8);
    }
    std::uint64_t covered = 0;
    for (int step = 0; step < 6; ++step)
        covered |= rowStarts << step | columnStarts << (step * 8);
    return covered;
}

// Every cell that lies in a 2x2 block of members.
constexpr std::uint64_t InSquares(std::uint64_t members) {
    // Top-left corners at columns 0-6: the block stays within two rows.
    const std::uint64_t corners =
        members & 0x7f7f7f7f7f7f7f7full & members >> 1 & members >> 8 & members >> 9;
    return corners | corners << 1 | corners << 8 | corners << 9;
}

}  // namespace game::formation
