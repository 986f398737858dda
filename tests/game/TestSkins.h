#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/BoardSkinAsset.h"
#include "economy/StoneSkinAsset.h"
#include "economy/StoreCatalog.h"
#include "economy/StoreInventoryRecord.h"
#include "engine/Sprite.h"

// A small catalog of skins with tiny pictures, registered with the resources registry and the
// store service while it exists:
//   stone_three   3 black variants, 2 white ones, 7 days
//   stone_single  one picture per side, permanent
//   stone_nowhite black variants only
//   board_six     a 6x6 background only (and the older single background when asked)
//   board_full    both backgrounds, its own cell tile, cells fully opaque
class TestSkins {
public:
    explicit TestSkins(bool withOlderBoardSprite = false);
    ~TestSkins();
    TestSkins(const TestSkins&) = delete;
    TestSkins& operator=(const TestSkins&) = delete;

    const game::store::StoreItemDefinition* Def(const std::string& itemId) const {
        return catalog.Get(itemId);
    }
    // Puts a record into the inventory (and saves it).
    static void Own(const std::string& itemId,
                    std::int64_t expireTicks = game::store::StoreInventoryRecord::PERMANENT_TICKS,
                    bool active = false);

    game::store::StoreCatalog catalog;
    game::StoneSkinAsset three, single, noWhite;
    game::BoardSkinAsset six, full;

private:
    const engine::Sprite* Picture(const std::string& name);
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::vector<std::string> stonePaths, boardPaths;
};
