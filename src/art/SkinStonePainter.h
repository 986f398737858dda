#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "art/SkinStyles.h"
#include "art/StonePainter.h"
#include "engine/Sprite.h"

namespace game::art {

// Paints the stones of the store's stone sets, on the default stones' disc (same radius and
// centre, so every set sits in the cells alike). Each set has its own material and finish; its
// variants differ a little in tint and pattern. The colour-blind-safe set tells its sides apart
// by lightness and by a mark (a light ring on the dark side, a dark diamond on the light one).
class SkinStonePainter {
public:
    static constexpr int kVariants = 6;
    static constexpr int kSize = StonePainter::kDefaultSize;

    // "<set id>_black_<variant>" / "<set id>_white_<variant>".
    static std::string Name(StoneStyle style, bool black, int variant);
    // Into a picture of any square size (its pixels are replaced).
    static void Paint(StoneStyle style, bool black, int variant, engine::Sprite& into);
    static std::unique_ptr<engine::Sprite> Paint(StoneStyle style, bool black, int variant,
                                                 int size = kSize);
    // The store's icon: a dark and a light stone of the set on a soft tile.
    static void PaintIcon(StoneStyle style, engine::Sprite& into);
};

}  // namespace game::art
