#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// The built-in avatars: friendly animal faces on coloured discs, each one different.
class AvatarPainter {
public:
    static constexpr int kCount = 18;
    static constexpr int kColumns = 6;
    static constexpr int kRows = 3;
    static constexpr int kDefaultSize = 160;

    // "avatar_0" .. "avatar_17".
    static std::unique_ptr<engine::Sprite> Paint(int index, int size = kDefaultSize);
};

}  // namespace game::art
