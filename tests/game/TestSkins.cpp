/*
 * Builds skin assets from 2x2 sprites, registers each under a Test/Skins/ path and publishes a
 * catalog whose items refer to those same paths. The registry and the store service are handed
 * pointers into this object, so it must live as long as anything looks skins up; the destructor
 * withdraws them before the members go. Own works on the shared store data instead, and the
 * destructor does not take its records back.
 */
#include "TestSkins.h"

#include "economy/StoreInventoryPrefs.h"
#include "economy/StoreService.h"
#include "engine/Resources.h"

using namespace game;
using namespace game::store;

namespace {

// The type decides which path is filled: Stone sets stoneSkin, anything else boardSkin, and the
// other stays empty.
StoreItemDefinition Item(std::string id, StoreItemType type, std::string skinPath,
                         StoreDurationType duration, int days) {
    StoreItemDefinition def;
    def.itemId = std::move(id);
    def.itemType = type;
    // Copied from the field, because the parameter id has already been moved from.
    def.title = def.itemId;
    def.durationType = duration;
    def.durationDays = days;
    (type == StoreItemType::Stone ? def.stoneSkin : def.boardSkin) = std::move(skinPath);
    return def;
}

}  // namespace

// The vector holds pointers to the sprites, so the returned address stays valid when the vector
// grows.
const engine::Sprite* TestSkins::Picture(const std::string& name) {
    sprites.push_back(std::make_unique<engine::Sprite>(name, 2, 2));
    return sprites.back().get();
}

TestSkins::TestSkins(bool withOlderBoardSprite) {
    three.name = "three";
    for (int i = 0; i < 3; ++i)
        three.blackVariants.push_back(Picture("three_black_" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
        three.whiteVariants.push_back(Picture("three_white_" + std::to_string(i)));
    single.name = "single";
    single.blackStone = Picture("single_black");
    single.whiteStone = Picture("single_white");
    noWhite.name = "nowhite";
    for (int i = 0; i < 2; ++i)
        noWhite.blackVariants.push_back(Picture("nowhite_black_" + std::to_string(i)));
    six.name = "six";
    six.board6x6BackgroundSprite = Picture("six_6x6");
    if (withOlderBoardSprite) six.boardSprite = Picture("six_older");
    full.name = "full";
    full.board6x6BackgroundSprite = Picture("full_6x6");
    full.board8x8BackgroundSprite = Picture("full_8x8");
    full.cellBackgroundSprite = Picture("full_cell");
    // The colour's own alpha of 0.3 differs from the opacity of 1, so a test can tell which of the
    // two took effect.
    full.cellBackgroundColor = {0.2f, 0.4f, 0.6f, 0.3f};
    full.cellOpacity = 1;

    // Each row sets exactly one of stone and board; the loop below relies on that and tests only
    // stone.
    const struct {
        const char* id;
        StoreItemType type;
        StoneSkinAsset* stone;
        BoardSkinAsset* board;
        StoreDurationType duration;
        int days;
    } items[] = {
        {"stone_three", StoreItemType::Stone, &three, nullptr, StoreDurationType::Days, 7},
        {"stone_single", StoreItemType::Stone, &single, nullptr, StoreDurationType::Permanent, 1},
        {"stone_nowhite", StoreItemType::Stone, &noWhite, nullptr, StoreDurationType::Days, 1},
        {"board_six", StoreItemType::Board, nullptr, &six, StoreDurationType::Days, 3},
        {"board_full", StoreItemType::Board, nullptr, &full, StoreDurationType::Permanent, 1},
    };
    for (const auto& item : items) {
        // The item id is also the last part of the path, so stone_three is found under
        // Test/Skins/stone_three.
        const std::string path = std::string("Test/Skins/") + item.id;
        if (item.stone) {
            engine::Resources::RegisterBorrowed(path, item.stone);
            stonePaths.push_back(path);
        } else {
            engine::Resources::RegisterBorrowed(path, item.board);
            boardPaths.push_back(path);
        }
        catalog.items.emplace_back(Item(item.id, item.type, path, item.duration, item.days));
    }
    StoreService::RegisterCatalog(&catalog);
}

// The catalog goes first, so no item can be found whose asset is already removed. Remove is typed
// by asset, hence the two path lists.
TestSkins::~TestSkins() {
    StoreService::UnregisterCatalog(&catalog);
    for (const auto& path : stonePaths)
        engine::Resources::Remove<StoneSkinAsset>(path);
    for (const auto& path : boardPaths)
        engine::Resources::Remove<BoardSkinAsset>(path);
}

// Appends without looking for an earlier record, so a second call with the same id leaves two.
void TestSkins::Own(const std::string& itemId, std::int64_t expireTicks, bool active) {
    StoreService::Data().records.push_back({itemId, expireTicks, active});
    StoreInventoryPrefs::Save(StoreService::Data());
}
