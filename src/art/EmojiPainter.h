#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// The chat's emoji: round, lit faces with one expression each, in button order: smile, laugh,
// wink, surprise, tears, anger, cool (sunglasses) and love (heart eyes).
class EmojiPainter {
public:
    static constexpr int kCount = 8;
    static constexpr int kDefaultSize = 160;

    // "emoji_0" .. "emoji_7".
    static std::unique_ptr<engine::Sprite> Paint(int index, int size = kDefaultSize);
};

}  // namespace game::art
