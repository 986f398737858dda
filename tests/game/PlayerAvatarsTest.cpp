/*
 * Checks how avatar ids turn into pictures, and how the player's own photo and the stored id live
 * on after a restart. Tests reach the registry through Players(), which builds it on first use,
 * while Restart() drops both managers so that the next answers come from the preferences and the
 * file on disk. Built-in pictures are compared by address, the photo by its pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "progress/AvatarManager.h"
#include "progress/PlayerManager.h"
#include "support/TestWorld.h"

using namespace game;
using engine::LogLevel;
using engine::Sprite;

namespace {

// Treats the pixels as four bytes each: the fourth is 255, fully opaque, and the other three share
// a value that grows by 13 per pixel and wraps at 256. Pixel 20 would be 260 and becomes 4.
// Neighbouring pixels differ, so a shifted picture would not compare equal.
Sprite Photo(int width, int height) {
    Sprite sprite("photo", width, height);
    for (std::size_t i = 0; i < sprite.pixels.size(); ++i)
        sprite.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i / 4 * 13);
    return sprite;
}

struct PlayerAvatarsTest : ::testing::Test {
    TestWorld world;
    // The registry is given pointers to these sprites, so the vector must not change its size once
    // Players() has run. Valid indexes are 0 to 17.
    std::vector<Sprite> builtIn = std::vector<Sprite>(18);

    PlayerAvatarsTest() {
        for (std::size_t i = 0; i < builtIn.size(); ++i)
            builtIn[i].name = "avatar_" + std::to_string(i);
    }
    // The registry as after a start: a new object reading what was stored.
    PlayerManager& Players() {
        if (PlayerManager* existing = PlayerManager::Existing()) return *existing;
        engine::SceneObject* object = world.World().CreateObject("PlayerManager");
        // Kept inactive until the list is filled, so that the manager starts with its pictures in
        // place.
        object->SetActive(false);
        PlayerManager* players = object->AddComponent<PlayerManager>();
        for (const Sprite& sprite : builtIn)
            players->avatarSprites.push_back(&sprite);
        object->SetActive(true);
        return *players;
    }
    // Both managers gone and made again on the same preferences and data folder.
    PlayerManager& Restart() {
        // Destroyed immediately, so that Players() no longer finds the old one and builds another.
        // References and records taken from the old manager must not be used afterwards.
        world.World().DestroyImmediate(Players().GetSceneObject());
        if (AvatarManager* avatars = AvatarManager::Instance())
            world.World().DestroyImmediate(avatars->GetSceneObject());
        return Players();
    }
    // The file is named after the main player's id, which is stored, so the same path is found
    // after a restart.
    std::filesystem::path CustomFile() {
        return world.DataDirectory() / "CustomAvatars" /
               (Players().GetMainPlayer()->playerId + ".png");
    }
};

TEST_F(PlayerAvatarsTest, BuiltInIdsAreClampedToTheList) {
    PlayerManager& players = Players();
    // Ids outside the list go to its nearer end: 40 gives 17 and -3 gives 0.
    for (auto [id, expected] : {std::pair{5, 5}, {40, 17}, {-3, 0}, {0, 0}, {17, 17}})
        EXPECT_EQ(players.GetAvatarSprite(id), &builtIn[expected]) << id;
}

TEST_F(PlayerAvatarsTest, TheCustomIdShowsTheMainPlayersPhotoAndFallsBackToAvatarZero) {
    PlayerManager& players = Players();
    // 999 is the id of the custom photo and is not clamped, which would give picture 17. Without a
    // photo it falls back to picture 0 and logs a warning.
    EXPECT_EQ(players.GetAvatarSprite(999), &builtIn[0]);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "无法找到自定义头像，使用默认头像"));

    const Sprite photo = Photo(48, 32);
    ASSERT_TRUE(players.SetCustomAvatar(&photo));
    EXPECT_EQ(players.GetMainPlayer()->avatarId, 999);
    const Sprite* shown = players.GetAvatarSprite(999);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixels, photo.pixels);
    EXPECT_TRUE(std::filesystem::exists(CustomFile()));

    // After a restart the file gives the photo back.
    PlayerManager& restarted = Restart();
    EXPECT_EQ(restarted.GetMainPlayer()->avatarId, 999);
    ASSERT_NE(restarted.GetAvatarSprite(999), nullptr);
    EXPECT_EQ(restarted.GetAvatarSprite(999)->pixels, photo.pixels);

    // A file deleted while the game runs changes nothing shown until the next start.
    std::filesystem::remove(CustomFile());
    restarted.ClearCustomAvatarCache();
    EXPECT_EQ(restarted.GetAvatarSprite(999)->pixels, photo.pixels);
    PlayerManager& again = Restart();
    EXPECT_EQ(again.GetAvatarSprite(999), &builtIn[0]);
    EXPECT_EQ(again.GetMainPlayer()->avatarId, 999) << "the stored id stays";
}

TEST_F(PlayerAvatarsTest, SettingTheListKeepsTheOldOneForNoneOrEmptyAndCorrectsTheMainPlayer) {
    PlayerManager& players = Players();
    std::vector<Sprite> fresh = std::vector<Sprite>(18);
    std::vector<const Sprite*> freshList;
    for (const Sprite& sprite : fresh)
        freshList.push_back(&sprite);

    // A missing list is logged as an error and an empty one as a warning; both leave the old
    // pictures in use.
    players.SetAvatarSprites(std::nullopt);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "传入的头像精灵数组为null"));
    players.SetAvatarSprites(std::vector<const Sprite*>{});
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "传入的头像精灵数组长度为0"));
    EXPECT_EQ(players.GetAvatarSprite(3), &builtIn[3]);

    // 25 is accepted here, and only the new list corrects it. The correction is 0, not the 17 that
    // a lookup would clamp to.
    players.UpdateMainPlayer("棋手", 25);
    players.SetAvatarSprites(freshList);
    EXPECT_EQ(players.GetAvatarSprite(3), &fresh[3]);
    EXPECT_EQ(players.GetMainPlayer()->avatarId, 0);
    EXPECT_TRUE(
        world.Log().Contains(LogLevel::Warning, "主玩家头像ID(25)超出有效范围[0-17]，正在修正"));
    EXPECT_EQ(Restart().GetMainPlayer()->avatarId, 0) << "the correction is stored";

    // The custom id is no index: a new list keeps it.
    const Sprite photo = Photo(8, 8);
    ASSERT_TRUE(Players().SetCustomAvatar(&photo));
    Players().SetAvatarSprites(freshList);
    EXPECT_EQ(Players().GetMainPlayer()->avatarId, 999);
}

}  // namespace
