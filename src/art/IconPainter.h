#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace game::art {

// Small square icons: currency, title ranks, the casual-mode mark and the gallery's camera.
class IconPainter {
public:
    static constexpr int kDefaultSize = 128;
    // Number of title ranks, lowest first.
    static constexpr int kTitleCount = 7;

    // "icon_coin": a gold cash coin with a square hole.
    static std::unique_ptr<engine::Sprite> PaintCoin(int size = kDefaultSize);
    // "icon_gem": a faceted emerald.
    static std::unique_ptr<engine::Sprite> PaintGem(int size = kDefaultSize);
    // "title_icon_0" .. "title_icon_6": medallions in the rank's colour, grander with each rank
    // (stars for the lower ranks, a crown, wings and rays for the higher ones).
    static std::unique_ptr<engine::Sprite> PaintTitle(int rank, int size = kDefaultSize);
    // "icon_casual": a tea leaf, the mark of the relaxed mode.
    static std::unique_ptr<engine::Sprite> PaintCasual(int size = kDefaultSize);
    // "icon_signed": a round vermilion seal with a white tick, the mark of a claimed day.
    static std::unique_ptr<engine::Sprite> PaintSigned(int size = kDefaultSize);
    // "icon_camera": a camera on a rounded tile, the gallery's cell among the avatars.
    static std::unique_ptr<engine::Sprite> PaintCamera(int size = kDefaultSize);
};

}  // namespace game::art
