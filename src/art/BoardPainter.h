#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "art/BoardGeometry.h"
#include "engine/Sprite.h"

namespace game::art {

// Paints the wooden boards: a honey-coloured field in a mitred rosewood frame with a gold inlay,
// and an engraved grid of square cells laid out as BoardGeometry describes. The wood is painted
// once and shared by both sizes.
class BoardPainter {
public:
    explicit BoardPainter(std::uint32_t seed, int size = BoardGeometry::kPictureSize);

    // The board for an n x n grid, named "board_6x6" or "board_8x8".
    std::unique_ptr<engine::Sprite> Paint(int dimension) const;

    // A faint rounded tile for cell backgrounds: white, mostly transparent, so skins can tint it
    // and the board shows through.
    static std::unique_ptr<engine::Sprite> PaintCellBackground(int size = 128);

private:
    void PaintBase(std::uint32_t seed);

    int size_;
    std::vector<std::uint8_t> base_;
};

}  // namespace game::art
