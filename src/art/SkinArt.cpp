/*
 * Sets up the pictures of the stone and board skins without painting them. For each style the
 * constructor creates named, sized sprites, registers a paint callback for each with SpriteSupply,
 * and files the pointers in a StoneSet or BoardSet. The sprites belong to sprites_, and the sets
 * and the supply only refer to them, so the destructor has to unregister them before they are
 * freed.
 */
#include "art/SkinArt.h"

#include "art/BoardGeometry.h"
#include "art/Canvas.h"
#include "art/Parallel.h"
#include "art/SkinStonePainter.h"
#include "engine/SpriteSupply.h"

namespace game::art {

// The returned pointer stays valid while sprites_ grows, because the vector moves the owning
// pointers and not the sprites themselves.
engine::Sprite* SkinArt::Blank(std::string name, int size) {
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = sprite->height = size;
    engine::Sprite* raw = sprite.get();
    sprites_.push_back(std::move(sprite));
    return raw;
}

SkinArt::SkinArt(int boardSize) {
    // The runner captures nothing, so it does not depend on this object's lifetime. Canvas buffers
    // are released only after ParallelJobs has joined its threads, when the whole batch is done.
    engine::SpriteSupply::SetBatchRunner([](int count, const std::function<void(int)>& job) {
        ParallelJobs(count, job);
        Canvas::ReleaseSpareBuffers();
    });
    for (const StoneStyle style : kStoneStyles) {
        StoneSet set{style, std::string(IdOf(style)), {}, {}, nullptr};
        for (const bool black : {true, false}) {
            for (int v = 0; v < SkinStonePainter::kVariants; ++v) {
                engine::Sprite* stone =
                    Blank(SkinStonePainter::Name(style, black, v), SkinStonePainter::kSize);
                // The style, colour and variant are captured by value: painting can happen long
                // after these loop variables are gone.
                engine::SpriteSupply::Add(
                    *stone,
                    [style, black, v](engine::Sprite& into) {
                        SkinStonePainter::Paint(style, black, v, into);
                    },
                    engine::SpriteSupply::Use::TextureOnly);
                (black ? set.black : set.white).push_back(stone);
            }
        }
        engine::Sprite* icon = Blank(IconName(set.id), kIconSize);
        engine::SpriteSupply::Add(
            *icon, [style](engine::Sprite& into) { SkinStonePainter::PaintIcon(style, into); },
            engine::SpriteSupply::Use::TextureOnly);
        set.icon = icon;
        // The move comes last, since IconName still needs set.id above.
        stoneSets_.push_back(std::move(set));
    }
    for (const BoardStyle style : kBoardStyles) {
        BoardSet set{style,
                     std::string(IdOf(style)),
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     SkinBoardPainter::CellStyleOf(style)};
        for (const int n : {6, 8}) {
            engine::Sprite* board = Blank(SkinBoardPainter::Name(style, n), boardSize);
            engine::SpriteSupply::Add(
                *board,
                [style, n](engine::Sprite& into) { SkinBoardPainter::Paint(style, n, into); },
                engine::SpriteSupply::Use::TextureOnly);
            (n == 6 ? set.board6x6 : set.board8x8) = board;
        }
        // Styles without a tile of their own keep the null pointer from the initializer, so users
        // of the set must check it.
        if (set.cell.ownTile) {
            engine::Sprite* tile = Blank(SkinBoardPainter::TileName(style), kTileSize);
            engine::SpriteSupply::Add(
                *tile, [style](engine::Sprite& into) { SkinBoardPainter::PaintTile(style, into); },
                engine::SpriteSupply::Use::TextureOnly);
            set.tile = tile;
        }
        engine::Sprite* icon = Blank(IconName(set.id), kIconSize);
        engine::SpriteSupply::Add(
            *icon, [style](engine::Sprite& into) { SkinBoardPainter::PaintIcon(style, into); },
            engine::SpriteSupply::Use::TextureOnly);
        set.icon = icon;
        boardSets_.push_back(std::move(set));
    }
}

SkinArt::~SkinArt() {
    // This body runs before the members are destroyed, so each pointer passed to Remove still
    // refers to a live sprite.
    for (const auto& sprite : sprites_)
        engine::SpriteSupply::Remove(sprite.get());
}

}  // namespace game::art
