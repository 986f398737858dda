#pragma once

#include <string>

#include "engine/Color.h"

namespace engine {
struct Sprite;
}

namespace game {

// The looks of a board skin: a background per board size and the style of the cell backgrounds.
struct BoardSkinAsset {
    std::string name;
    const engine::Sprite* board6x6BackgroundSprite = nullptr;
    const engine::Sprite* board8x8BackgroundSprite = nullptr;
    // None: cells are plain colour.
    const engine::Sprite* cellBackgroundSprite = nullptr;
    // Its alpha is not used; cellOpacity is.
    engine::Color cellBackgroundColor = {1, 1, 1, 0.3f};
    float cellOpacity = 0.3f;
    // Older single background, used when the one for the current size is missing.
    const engine::Sprite* boardSprite = nullptr;

    const engine::Sprite* BackgroundFor(int dimension) const {
        return dimension == 6 ? board6x6BackgroundSprite : board8x8BackgroundSprite;
    }
};

}  // namespace game
