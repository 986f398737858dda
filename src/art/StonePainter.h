#pragma once

#include <cstdint>
#include <memory>

#include "engine/Sprite.h"

namespace game::art {

enum class StoneKind { Black, White };

// Paints one stone: a domed disc lit from the upper left, slate for Black and jade-like for
// White, with a soft drop shadow. Variants differ slightly in tint, texture and veins.
class StonePainter {
public:
    static constexpr int kDefaultSize = 128;
    // The disc's radius and centre, as fractions of the picture's side; the rest is shadow room.
    static constexpr float kRadius = 0.43f;
    static constexpr float kCenterX = 0.5f;
    static constexpr float kCenterY = 0.48f;

    static std::unique_ptr<engine::Sprite> Paint(StoneKind kind, int variant, std::uint32_t seed,
                                                 int size = kDefaultSize);
};

}  // namespace game::art
