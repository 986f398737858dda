/*
 * Turns the stone and board sets of the skin pictures into skin assets, then lends those assets
 * and the sets' icons to the resources registry by path. The constructor fills the two lists and
 * Register only reads them, so what is registered stays valid just as long as this object and the
 * pictures live. An asset takes its set's id as its name, and that name is also the last part of
 * its path.
 */
#include "app/scene/SkinAssets.h"

#include "art/SkinArt.h"
#include "economy/BoardSkinAsset.h"
#include "economy/StoneSkinAsset.h"
#include "engine/Resources.h"

namespace game::scene {

SkinAssets::SkinAssets(const art::SkinArt& art, const engine::Sprite* defaultTile) : art(art) {
    for (const auto& set : art.StoneSets()) {
        auto skin = std::make_unique<StoneSkinAsset>();
        skin->name = set.id;
        skin->blackVariants = set.black;
        skin->whiteVariants = set.white;
        stones.push_back(std::move(skin));
    }
    for (const auto& set : art.BoardSets()) {
        auto skin = std::make_unique<BoardSkinAsset>();
        skin->name = set.id;
        skin->board6x6BackgroundSprite = set.board6x6;
        skin->board8x8BackgroundSprite = set.board8x8;
        // A plain-coloured cell gets no sprite even when its set has a tile; otherwise the set's
        // own tile goes before the default.
        skin->cellBackgroundSprite = set.cell.plainColour ? nullptr
                                     : set.tile           ? set.tile
                                                          : defaultTile;
        skin->cellBackgroundColor = set.cell.colour;
        skin->cellOpacity = set.cell.opacity;
        boards.push_back(std::move(skin));
    }
}

// Defined here because the header only declares the asset types, and destroying them needs their
// full definitions.
SkinAssets::~SkinAssets() = default;

void SkinAssets::Register() const {
    using engine::Resources;
    for (const auto& skin : stones)
        Resources::RegisterBorrowed(std::string(kStoneFolder) + "/" + skin->name, skin.get());
    for (const auto& skin : boards)
        Resources::RegisterBorrowed(std::string(kBoardFolder) + "/" + skin->name, skin.get());
    // The registry hands out what it holds as mutable; nothing writes through these.
    for (const auto& set : art.StoneSets()) {
        Resources::RegisterBorrowed(std::string(kIconFolder) + "/" + set.id,
                                    const_cast<engine::Sprite*>(set.icon));
    }
    // Stone and board icons share one folder, so an id must be unique across both kinds.
    for (const auto& set : art.BoardSets()) {
        Resources::RegisterBorrowed(std::string(kIconFolder) + "/" + set.id,
                                    const_cast<engine::Sprite*>(set.icon));
    }
}

}  // namespace game::scene
