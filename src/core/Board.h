#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/GameEnums.h"

namespace game {

// A square grid of PieceType indexed (row, col), of dimension 6 or 8 (at most 8). A value type:
// rules operations and strategies exchange copies, and copying allocates nothing.
class Board {
public:
    static constexpr int MaxSize = 8;

    Board() = default;
    // An empty n x n board; n is clamped to [0, MaxSize].
    explicit Board(int n) : size_(n < 0 ? 0 : (n > MaxSize ? MaxSize : n)) {
        cells_.fill(PieceType::Empty);
    }

    int Size() const { return size_; }
    bool InBounds(int row, int col) const {
        return row >= 0 && col >= 0 && row < size_ && col < size_;
    }

    // A cell's bit in a 64-bit set of cells, row * MaxSize + col, whatever the board's size.
    static constexpr std::uint64_t Bit(int row, int col) {
        return std::uint64_t{1} << (row * MaxSize + col);
    }

    // Unchecked: the position must be on the board.
    PieceType& operator()(int row, int col) { return cells_[row * MaxSize + col]; }
    const PieceType& operator()(int row, int col) const { return cells_[row * MaxSize + col]; }
    // Empty outside the board.
    PieceType At(int row, int col) const {
        return InBounds(row, col) ? (*this)(row, col) : PieceType::Empty;
    }

    // Board::Bit of every cell holding `type`.
    std::uint64_t Cells(PieceType type) const {
        std::uint64_t cells = 0;
        for (int r = 0; r < size_; ++r) {
            for (int c = 0; c < size_; ++c) {
                if ((*this)(r, c) == type) cells |= Bit(r, c);
            }
        }
        return cells;
    }

    int Count(PieceType type) const {
        int count = 0;
        if (size_ == MaxSize) {
            for (PieceType cell : cells_)
                count += cell == type ? 1 : 0;
            return count;
        }
        for (int r = 0; r < size_; ++r) {
            for (int c = 0; c < size_; ++c)
                count += (*this)(r, c) == type ? 1 : 0;
        }
        return count;
    }

    friend bool operator==(const Board& a, const Board& b) {
        if (a.size_ != b.size_) return false;
        // Every cell is on a full-size board: one comparison of the whole array.
        if (a.size_ == MaxSize) {
            return std::memcmp(a.cells_.data(), b.cells_.data(), sizeof(a.cells_)) == 0;
        }
        for (int r = 0; r < a.size_; ++r) {
            for (int c = 0; c < a.size_; ++c) {
                if (a(r, c) != b(r, c)) return false;
            }
        }
        return true;
    }

private:
    int size_ = 0;
    std::array<PieceType, MaxSize * MaxSize> cells_{};
};

}  // namespace game
