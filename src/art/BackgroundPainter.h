#pragma once

#include <cstdint>
#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// The soft backdrop of the menus: misty ink-wash mountains under a pale sun on warm rice paper,
// low in contrast so that panels and text stay readable over it. Portrait, phone-shaped; soft
// enough to be shown enlarged.
class BackgroundPainter {
public:
    static constexpr int kDefaultWidth = 360;
    static constexpr int kDefaultHeight = 640;

    // "menu_background".
    static std::unique_ptr<engine::Sprite> Paint(std::uint32_t seed, int width = kDefaultWidth,
                                                 int height = kDefaultHeight);
};

}  // namespace game::art
