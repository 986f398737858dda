#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// The cell overlays. Each is a square picture meant to be stretched over a cell (a little larger
// than it) and drawn behind the stone, so everything that must show on an occupied cell lies
// outside kStoneClearRadius; the middle is left clear (except the valid-move dot, whose cell is
// empty).
class HighlightPainter {
  public:
    static constexpr int kDefaultSize = 256;
    // Radius, as a fraction of the picture's side, that an overlaid stone may cover.
    static constexpr float kStoneClearRadius = 0.37f;

    // Gold ring with a soft glow: the selected stone.
    static std::unique_ptr<engine::Sprite> PaintSelected(int size = kDefaultSize);
    // Jade-green dot in a faint ring: a cell the selected stone can move to.
    static std::unique_ptr<engine::Sprite> PaintValidMove(int size = kDefaultSize);
    // Warm amber ring with four corner brackets: the stone placed or moved last.
    static std::unique_ptr<engine::Sprite> PaintLastPlaced(int size = kDefaultSize);
    // Red ring crossed by an X: a stone marked for removal.
    static std::unique_ptr<engine::Sprite> PaintMarked(int size = kDefaultSize);
};

}  // namespace game::art
