#pragma once

#include <functional>

#include "core/BoardCell.h"

namespace game {

// How the rules reach the board view's logical cells (for the marked flag) without depending on
// the board view: the board view registers a lookup while it exists and unregisters on
// destruction. With none registered every stone counts as unmarked.
class BoardViewLookup {
public:
    using Lookup = std::function<BoardCell*(int row, int col)>;

    // Replaces any earlier registration.
    static void Register(Lookup lookup);
    static void Unregister();
    static bool IsRegistered();
    // nullptr when no lookup is registered or it has no cell at (row, col). Inline: the rules
    // ask it for every cell of every formation test.
    static BoardCell* GetLogicalCell(int row, int col) {
        return registered ? registered(row, col) : nullptr;
    }

private:
    static inline Lookup registered;
};

}  // namespace game
