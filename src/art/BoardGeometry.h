#pragma once

#include "engine/Vector2.h"

namespace game::art {

// Where the cells are drawn on a board picture, as fractions of its side, so the scene can lay
// the cell widgets exactly over them. The picture is square; the grid of n x n square cells
// starts marginFraction in from every edge (frame and border), and each cell is cellFraction wide.
struct BoardGeometry {
    static constexpr int kPictureSize = 1024;
    static constexpr int kSmallPictureSize = 512;
    static constexpr float kMarginFraction = 80.f / 1024.f;
    static constexpr float kGridFraction = 1 - 2 * kMarginFraction;

    int dimension = 6;
    float marginFraction = kMarginFraction;
    float cellFraction = kGridFraction / 6;

    // The side to paint a board picture that is drawn `drawnPixels` wide: the smaller size unless
    // that would be enlarged.
    static constexpr int PictureSizeFor(float drawnPixels) {
        return drawnPixels <= kSmallPictureSize ? kSmallPictureSize : kPictureSize;
    }

    static constexpr BoardGeometry For(int dimension) {
        return {dimension, kMarginFraction, kGridFraction / dimension};
    }

    // The cell's rectangle in fractions of the picture (x from the left, y from the top; row 0 is
    // the top row, column 0 the left column).
    constexpr engine::Rect CellRect(int row, int col) const {
        return {marginFraction + col * cellFraction, marginFraction + row * cellFraction,
                cellFraction, cellFraction};
    }
};

}  // namespace game::art
