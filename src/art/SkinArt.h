#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/BoardGeometry.h"
#include "art/SkinBoardPainter.h"
#include "art/SkinStyles.h"
#include "engine/Sprite.h"

namespace game::art {

// The store's skins as pictures that exist from the start with their names and sizes but no
// pixels: each is supplied to engine::SpriteSupply, which paints it when something first holds
// (or draws) it, lets the pixels go once they are in a texture, and drops it when nothing holds
// it. Board pictures are painted per size, so only the
// size on screen takes memory. Owns the pictures; they stay where they are.
class SkinArt {
public:
    static constexpr int kIconSize = 192;
    static constexpr int kTileSize = 128;

    struct StoneSet {
        StoneStyle style;
        std::string id;
        std::vector<const engine::Sprite*> black;
        std::vector<const engine::Sprite*> white;
        const engine::Sprite* icon = nullptr;
    };
    struct BoardSet {
        BoardStyle style;
        std::string id;
        const engine::Sprite* board6x6 = nullptr;
        const engine::Sprite* board8x8 = nullptr;
        const engine::Sprite* tile = nullptr;  // its own cell tile, or null
        const engine::Sprite* icon = nullptr;
        SkinBoardPainter::CellStyle cell;
    };

    // The boards are boardSize pixels square (BoardGeometry::PictureSizeFor their size on screen).
    explicit SkinArt(int boardSize = BoardGeometry::kPictureSize);
    ~SkinArt();
    SkinArt(const SkinArt&) = delete;
    SkinArt& operator=(const SkinArt&) = delete;

    const std::vector<StoneSet>& StoneSets() const { return stoneSets_; }
    const std::vector<BoardSet>& BoardSets() const { return boardSets_; }
    // Every picture, in a fixed order.
    const std::vector<std::unique_ptr<engine::Sprite>>& Sprites() const { return sprites_; }
    static std::string IconName(std::string_view id) { return "icon_" + std::string(id); }

private:
    engine::Sprite* Blank(std::string name, int size);

    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
    std::vector<StoneSet> stoneSets_;
    std::vector<BoardSet> boardSets_;
};

}  // namespace game::art
