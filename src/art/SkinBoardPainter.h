#pragma once

#include <memory>
#include <string>

#include "art/BoardGeometry.h"
#include "art/SkinStyles.h"
#include "engine/Color.h"
#include "engine/Sprite.h"

namespace game::art {

// Paints the store's boards on the default boards' geometry (BoardGeometry: the same margin and
// cells, so the cell widgets line up on every board), each of its own material with its own
// frame and grid lines, and the cell tile of the boards that have one.
class SkinBoardPainter {
public:
    // The cell style a board skin gives its cells.
    struct CellStyle {
        bool ownTile = false;      // its own tile picture; else the default tile, or none
        bool plainColour = false;  // no tile at all
        engine::Color colour = engine::Color::White();
        float opacity = 0.3f;
    };

    // "<board id>_6x6" / "<board id>_8x8".
    static std::string Name(BoardStyle style, int dimension);
    static std::string TileName(BoardStyle style);
    static CellStyle CellStyleOf(BoardStyle style);

    // Into a square picture of any size (its pixels are replaced).
    static void Paint(BoardStyle style, int dimension, engine::Sprite& into);
    static std::unique_ptr<engine::Sprite> Paint(BoardStyle style, int dimension,
                                                 int size = BoardGeometry::kPictureSize);
    static void PaintTile(BoardStyle style, engine::Sprite& into);
    // The store's icon: the 6x6 board, small.
    static void PaintIcon(BoardStyle style, engine::Sprite& into) { Paint(style, 6, into); }
};

}  // namespace game::art
