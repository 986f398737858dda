/*
 * Checks how built-in avatars are cut from one sheet and how players' own pictures are saved, read
 * back and deleted as one file per player id. Test images have pixels that depend on position or
 * seed, so a wrong cell or a stale picture shows up in a comparison. Persistence is tested by
 * destroying the manager and creating another over the same data directory, which leaves the file
 * as the source of the picture. Sheets are registered statically rather than in the world, so the
 * fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "progress/AvatarManager.h"
#include "support/FileSizeLimit.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Sprite;

namespace {

// Mixes lower and upper case digits, so both must be accepted as a valid id.
constexpr const char* PLAYER = "0a1b2c3d-4e5f-6789-abcd-EF0123456789";

// Fills an opaque picture with colours that vary by byte index and seed, wrapping at 256. With
// seed 7, byte 0 is 7 and byte 4 is 4 * 7 / 4 + 7 = 14, so pictures made with different seeds do
// not compare equal.
Sprite Picture(int width, int height, std::uint8_t seed) {
    Sprite sprite("picture", width, height);
    for (std::size_t i = 0; i < sprite.pixels.size(); ++i)
        sprite.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * seed / 4 + seed);
    return sprite;
}

// A sheet whose cell (column, row) is filled with red = column * 40 and green = row * 80.
std::unique_ptr<Sprite> Sheet(int width, int height) {
    auto sheet = std::make_unique<Sprite>("sheet", width, height);
    // Whole division drops the remainder. A 77 pixel wide sheet has 12 pixel cells and five
    // columns left over, which get 6 * 40 = 240 in red, a value no real cell has.
    const int cellWidth = width / 6, cellHeight = height / 3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = sheet->pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            // A sheet narrower than six pixels has a cell width of 0, and dividing by it must be
            // avoided.
            p[0] = static_cast<std::uint8_t>(cellWidth ? x / cellWidth * 40 : 0);
            p[1] = static_cast<std::uint8_t>(cellHeight ? y / cellHeight * 80 : 0);
            p[3] = 255;
        }
    }
    return sheet;
}

struct AvatarManagerTest : ::testing::Test {
    TestWorld world;

    ~AvatarManagerTest() override { engine::Resources::Clear(); }

    AvatarManager* Create() {
        return world.World().CreateObject("AvatarManager")->AddComponent<AvatarManager>();
    }
    // A manager as after a restart: nothing kept, the same folder.
    AvatarManager* Recreate(AvatarManager* old) {
        // Destroyed at once rather than later, so the old manager is gone before its successor is
        // created. The old pointer is dead afterwards; callers go on with the returned one.
        world.World().DestroyImmediate(old->GetSceneObject());
        return Create();
    }
    std::filesystem::path FileOf(const std::string& id) const {
        return world.DataDirectory() / AvatarManager::CUSTOM_AVATAR_FOLDER / (id + ".png");
    }
    // Counts recursively and includes folders, so a stray temporary file or subfolder raises the
    // count. The folder must exist, or the iterator throws.
    int FilesIn(const std::filesystem::path& folder) const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::recursive_directory_iterator(folder))
            ++count;
        return count;
    }
};

TEST_F(AvatarManagerTest, TheSheetIsCutIntoSixByThreeTopRowFirst) {
    // Five spare columns and two spare rows must not shift or stretch the 12 by 10 cells.
    engine::Resources::Register(AvatarManager::AVATAR_SHEET, Sheet(6 * 12 + 5, 3 * 10 + 2));
    // The test has created no manager, so Instance has to make one itself.
    AvatarManager* avatars = AvatarManager::Instance();
    ASSERT_NE(avatars, nullptr);
    EXPECT_EQ(avatars->GetSceneObject()->Name(), "AvatarManager");
    ASSERT_EQ(avatars->GetAvatarCount(), 18);
    for (int id = 0; id < 18; ++id) {
        const Sprite* cell = avatars->GetAvatar(id);
        ASSERT_EQ(cell->width, 12);
        ASSERT_EQ(cell->height, 10);
        for (std::size_t i = 0; i < cell->pixels.size(); i += 4) {
            // Ids run along a row before going down: id 8 is column 2 of row 1, so red is 80 and
            // green is 80.
            ASSERT_EQ(cell->pixels[i], id % 6 * 40) << id;
            ASSERT_EQ(cell->pixels[i + 1], id / 6 * 80) << id;
        }
    }
    // An id past the end or below zero gives the first picture instead of failing.
    EXPECT_EQ(avatars->GetAvatar(40), avatars->GetAvatar(0));
    EXPECT_EQ(avatars->GetAvatar(-3), avatars->GetAvatar(0));
    EXPECT_EQ(avatars->GetAllAvatars().size(), 18u);
}

TEST_F(AvatarManagerTest, AMissingOrTooSmallSheetGivesOnePlainWhitePicture) {
    // Zero stands for no sheet at all, five for one too narrow to cut. The missing case has to
    // come first, since a registered sheet stays until the fixture clears it.
    for (int width : {0, 5}) {
        if (width) engine::Resources::Register(AvatarManager::AVATAR_SHEET, Sheet(width, 30));
        AvatarManager* avatars = Create();
        ASSERT_EQ(avatars->GetAvatarCount(), 1) << width;
        const Sprite* plain = avatars->GetAvatar(3);
        ASSERT_EQ(plain->width, 64);
        ASSERT_EQ(plain->height, 64);
        for (std::uint8_t value : plain->pixels)
            ASSERT_EQ(value, 255);
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[AvatarManager]"));
        world.World().DestroyImmediate(avatars->GetSceneObject());
    }
}

TEST_F(AvatarManagerTest, APictureSavedIsReadBackFromItsFileAfterARestart) {
    AvatarManager* avatars = Create();
    EXPECT_FALSE(avatars->HasCustomAvatar(PLAYER));
    EXPECT_EQ(avatars->GetCustomAvatar(PLAYER), nullptr);
    const Sprite picture = Picture(40, 30, 7);
    ASSERT_TRUE(avatars->SaveCustomAvatar(PLAYER, &picture));
    EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(PLAYER)));
    // Only the finished file may be in the folder once the save returns.
    EXPECT_EQ(FilesIn(FileOf(PLAYER).parent_path()), 1) << "a temporary file was left";
    const Sprite* kept = avatars->GetCustomAvatar(PLAYER);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->pixels, picture.pixels);

    // A later save shows through the pointer handed out before.
    const Sprite second = Picture(20, 20, 3);
    ASSERT_TRUE(avatars->SaveCustomAvatar(PLAYER, &second));
    // The manager refills the same object, so a screen holding the old pointer sees the new
    // picture even though its size has changed.
    EXPECT_EQ(avatars->GetCustomAvatar(PLAYER), kept);
    EXPECT_EQ(kept->pixels, second.pixels);

    avatars = Recreate(avatars);
    EXPECT_TRUE(avatars->HasCustomAvatar(PLAYER));
    const Sprite* read = avatars->GetCustomAvatar(PLAYER);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width, 20);
    EXPECT_EQ(read->pixels, second.pixels);

    // Deleting removes the file; the picture object stays valid for screens that show it.
    avatars->DeleteCustomAvatar(PLAYER);
    EXPECT_FALSE(std::filesystem::exists(FileOf(PLAYER)));
    EXPECT_FALSE(avatars->HasCustomAvatar(PLAYER));
    EXPECT_EQ(avatars->GetCustomAvatar(PLAYER), nullptr);
    EXPECT_EQ(read->pixels, second.pixels);
}

TEST_F(AvatarManagerTest, IdsNotOfTheGuidFormTouchNoFile) {
    AvatarManager* avatars = Create();
    const std::filesystem::path data = world.DataDirectory();
    const Sprite picture = Picture(8, 8, 5);
    // Files an id could reach if it were used as a name.
    std::ofstream(data / "x.png") << "mine";
    std::ofstream(data / "victim.png") << "mine";
    // Each entry breaks the form in its own way: relative and absolute paths, a separator, nothing
    // at all, a valid id with a path behind it, one digit short, a trailing space, wrong
    // separators and a digit that is not hexadecimal. Used as a name inside the avatar folder,
    // "../x" would reach x.png in the data directory.
    const std::string ids[] = {"../x",
                               (data / "victim").string(),
                               "a/b",
                               "",
                               "0a1b2c3d-4e5f-6789-abcd-ef0123456789/../../x",
                               "0a1b2c3d-4e5f-6789-abcd-ef012345678",
                               "0a1b2c3d-4e5f-6789-abcd-ef0123456789 ",
                               "0a1b2c3d_4e5f_6789_abcd_ef0123456789",
                               "ga1b2c3d-4e5f-6789-abcd-ef0123456789"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // Cleared for each id, so every one of them has to produce its own error.
        world.Log().Clear();
        EXPECT_FALSE(AvatarManager::IsValidPlayerId(id));
        EXPECT_FALSE(avatars->SaveCustomAvatar(id, &picture));
        EXPECT_EQ(avatars->GetCustomAvatar(id), nullptr);
        EXPECT_FALSE(avatars->HasCustomAvatar(id));
        // Deleting is the call that could remove one of the files planted above; both are looked
        // for after the loop.
        avatars->DeleteCustomAvatar(id);
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "玩家ID格式无效"));
    }
    EXPECT_TRUE(std::filesystem::exists(data / "x.png"));
    EXPECT_TRUE(std::filesystem::exists(data / "victim.png"));
    EXPECT_EQ(FilesIn(avatars->CustomAvatarPath()), 0);
    EXPECT_EQ(avatars->CustomAvatarPath(), data / "CustomAvatars");
    EXPECT_TRUE(AvatarManager::IsValidPlayerId(PLAYER));
}

TEST_F(AvatarManagerTest, AFailedWriteKeepsTheOldFileAndPictureAndSaysSo) {
    AvatarManager* avatars = Create();
    const Sprite first = Picture(16, 16, 9);
    ASSERT_TRUE(avatars->SaveCustomAvatar(PLAYER, &first));
    // The raw bytes are compared later, which also catches a file that was cut short or rewritten.
    const auto before = engine::Files::ReadBytes(FileOf(PLAYER));
    const Sprite bigger = Picture(64, 64, 11);
    {
        // The limit object lives only for this save, so the reads that follow run without it.
        FileSizeLimit full(64);
        EXPECT_FALSE(avatars->SaveCustomAvatar(PLAYER, &bigger));
    }
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "保存自定义头像失败"));
    EXPECT_EQ(engine::Files::ReadBytes(FileOf(PLAYER)), before);
    // The picture in memory must match the file still on disk, so it may not be replaced before
    // the write has succeeded.
    EXPECT_EQ(avatars->GetCustomAvatar(PLAYER)->pixels, first.pixels);
    EXPECT_EQ(FilesIn(FileOf(PLAYER).parent_path()), 1) << "a temporary file was left";
}

TEST_F(AvatarManagerTest, ADamagedFileGivesNoPictureAndIsLeftWhereItIs) {
    AvatarManager* avatars = Create();
    // Written behind the manager's back, after Create, because a stream does not create a missing
    // folder. The temporary stream closes at the end of the statement, so the text is on disk
    // before the read.
    std::ofstream(FileOf(PLAYER)) << "not a picture";
    EXPECT_EQ(avatars->GetCustomAvatar(PLAYER), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "加载自定义头像失败"));
    EXPECT_TRUE(std::filesystem::exists(FileOf(PLAYER)));
}

}  // namespace
