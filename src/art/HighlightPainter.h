#pragma once

#include <memory>
#include <string_view>

#include "engine/Sprite.h"

namespace game::art {

// The cell overlays. Each is a square picture stretched over a cell and enlarged by the cell's
// highlight scale, drawn behind the stone; so everything that must show on an occupied cell
// lies outside the stone, and the middle is left clear (except the valid-move dot, whose cell is
// empty). One set is drawn per way of showing them: with the default scale factors an overlay
// spans 1.2 cells on the 6x6 board and 2.25 cells on the 8x8 board, and each set is drawn so
// that it looks the same relative to its cell.
class HighlightPainter {
public:
    static constexpr int kDefaultSize = 256;

    struct Fit {
        float overlayCells;  // how many cells wide the overlay is shown
        std::string_view nameSuffix;
    };
    static constexpr Fit kFit6x6 = {1.2f, ""};       // highlightScaleFactor6x6 1.2 x 6 / 6
    static constexpr Fit kFit8x8 = {2.25f, "_8x8"};  // highlightScaleFactor8x8 3 x 6 / 8

    // Radius, as a fraction of the picture's side, that an overlaid stone (of up to 0.89 of
    // the cell) may cover in the set for the given fit.
    static constexpr float StoneClearRadius(Fit fit) {
        return 0.37f * kFit6x6.overlayCells / fit.overlayCells;
    }

    // Gold ring with a soft glow: the selected stone. "highlight_selected" + suffix.
    static std::unique_ptr<engine::Sprite> PaintSelected(Fit fit = kFit6x6,
                                                         int size = kDefaultSize);
    // Jade-green dot in a faint ring: a cell the selected stone can move to.
    static std::unique_ptr<engine::Sprite> PaintValidMove(Fit fit = kFit6x6,
                                                          int size = kDefaultSize);
    // Warm amber halo with four corner brackets: the stone placed or moved last.
    static std::unique_ptr<engine::Sprite> PaintLastPlaced(Fit fit = kFit6x6,
                                                           int size = kDefaultSize);
    // Red ring crossed by an X: a stone marked for removal.
    static std::unique_ptr<engine::Sprite> PaintMarked(Fit fit = kFit6x6, int size = kDefaultSize);
};

}  // namespace game::art
