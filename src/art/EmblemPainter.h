#pragma once

#include <cstdint>
#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// The large pictures of the game-over and start-up screens (no text in them).
class EmblemPainter {
public:
    static constexpr int kResultSize = 384;
    static constexpr int kLogoSize = 512;

    // "victory": a golden laurel wreath under a crown, a star in its middle, rays behind.
    static std::unique_ptr<engine::Sprite> PaintVictory(int size = kResultSize);
    // "defeat": a torn grey banner on a broken staff.
    static std::unique_ptr<engine::Sprite> PaintDefeat(std::uint32_t seed, int size = kResultSize);
    // "logo": round heaven, square earth: a gold-rimmed lacquer disc holding a square frame with
    // two black and two white stones.
    static std::unique_ptr<engine::Sprite> PaintLogo(std::uint32_t seed, int size = kLogoSize);
};

}  // namespace game::art
