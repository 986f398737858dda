#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace game {

// A board position: x = row, y = column. A coordinate of -1 means "none" (no selection, no
// answer from a strategy).
struct CellPos {
    int x = 0;
    int y = 0;

    static constexpr CellPos None() { return {-1, -1}; }
    // Both coordinates are non-negative (it names a cell, not necessarily one on the board).
    constexpr bool IsSet() const { return x >= 0 && y >= 0; }

    friend constexpr bool operator==(const CellPos&, const CellPos&) = default;
    friend constexpr auto operator<=>(const CellPos&, const CellPos&) = default;
};

}  // namespace game

template <>
struct std::hash<game::CellPos> {
    std::size_t operator()(const game::CellPos& p) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(p.x) << 32) ^
                                      static_cast<unsigned int>(p.y));
    }
};
