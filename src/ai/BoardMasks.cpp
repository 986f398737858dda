/*
 * Builds the cell sets for board sizes 0 to 8 on the first lookup and then hands out references to
 * that one constant table. One pass over the cells fills the edge masks, the 2x2 blocks and the
 * per-cell sets; later passes add the runs of six and the rings around the centre. The lists are
 * filled from the front, so readers must stop at the matching count.
 */
#include "ai/BoardMasks.h"

#include <cstdlib>

namespace game {
namespace {

std::uint64_t BitAt(int row, int col) { return std::uint64_t{1} << (row * 8 + col); }

BoardMasks Build(int n) {
    BoardMasks m;
    m.size = n;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const std::uint64_t bit = BitAt(r, c);
            m.valid |= bit;
            m.rows[r] |= bit;
            m.cols[c] |= bit;
            if (c + 1 < n) m.hasRight |= bit;
            if (c > 0) m.hasLeft |= bit;
            if (r + 1 < n) m.hasBelow |= bit;
            if (r > 0) m.hasAbove |= bit;
            if (r + 1 < n && c + 1 < n) {
                m.squareTopLeft |= bit;
                m.squares[m.squareCount++] =
                    bit | BitAt(r, c + 1) | BitAt(r + 1, c) | BitAt(r + 1, c + 1);
            }
            const int index = r * 8 + c;
            // Each direction is bounded on its own, so windows shrink at the edges: on 8x8, cell
            // (0, 2) gets columns 0, 1 and 3 to 7 as its row window.
            for (int j = 1; j < BoardMasks::LINE_LENGTH; ++j) {
                if (c - j >= 0) m.rowWindow[index] |= BitAt(r, c - j);
                if (c + j < n) m.rowWindow[index] |= BitAt(r, c + j);
                if (r - j >= 0) m.colWindow[index] |= BitAt(r - j, c);
                if (r + j < n) m.colWindow[index] |= BitAt(r + j, c);
            }
            if (r > 0) m.adjacent4[index] |= BitAt(r - 1, c);
            if (r + 1 < n) m.adjacent4[index] |= BitAt(r + 1, c);
            if (c > 0) m.adjacent4[index] |= BitAt(r, c - 1);
            if (c + 1 < n) m.adjacent4[index] |= BitAt(r, c + 1);
        }
    }
    for (int r = 0; r < n; ++r) {
        // On 8x8, start runs from 0 to 2, so the rows give 24 runs and the columns another 24,
        // which exactly fills MAX_LINES. Boards smaller than 6 get none.
        for (int start = 0; start + BoardMasks::LINE_LENGTH <= n; ++start) {
            std::uint64_t line = 0;
            for (int j = 0; j < BoardMasks::LINE_LENGTH; ++j)
                line |= BitAt(r, start + j);
            m.lines[m.lineCount++] = line;
        }
    }
    for (int c = 0; c < n; ++c) {
        for (int start = 0; start + BoardMasks::LINE_LENGTH <= n; ++start) {
            std::uint64_t line = 0;
            for (int j = 0; j < BoardMasks::LINE_LENGTH; ++j)
                line |= BitAt(start + j, c);
            m.lines[m.lineCount++] = line;
        }
    }
    // Manhattan distance d from the centre (n/2, n/2) gives the score (10 - d) * 100.
    const int half = n / 2;
    for (int d = 0; d < BoardMasks::MAX_RINGS; ++d) {
        std::uint64_t ring = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (std::abs(r - half) + std::abs(c - half) == d) ring |= BitAt(r, c);
            }
        }
        // Distances without cells are skipped, so the rings stay packed. On 8x8 the centre is (4,
        // 4) and the farthest cell, (0, 0), is 8 away: nine rings, scored 1000 down to 200.
        if (ring == 0) continue;
        m.rings[m.ringCount] = ring;
        m.ringScore[m.ringCount] = (10 - d) * 100;
        ++m.ringCount;
    }
    return m;
}

}  // namespace

const BoardMasks& BoardMasks::For(int size) {
    static const std::array<BoardMasks, 9> all = [] {
        std::array<BoardMasks, 9> built;
        for (int n = 0; n <= 8; ++n)
            built[n] = Build(n);
        return built;
    }();
    return all[size < 0 ? 0 : (size > 8 ? 8 : size)];
}

}  // namespace game
