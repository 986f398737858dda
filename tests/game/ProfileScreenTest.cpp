/*
 * Drives the player profile screen through a complete test scene, with taps, keys, gallery picks
 * and dropped files, and checks three places that have to agree: the widgets, the main player in
 * memory and the JSON in the preference store. The base fixture builds the scene and opens the
 * panel from the main menu. A derived fixture adds picture files and the trip through a fake
 * gallery. Tests put player data or statistics in place before opening the panel, then read the
 * store back to see what was saved at the tap or on closing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SceneHarness.h"
#include "art/ArtNames.h"
#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "engine/Files.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/AvatarManager.h"
#include "progress/GalleryButton.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "support/FakeGallery.h"
#include "support/FileSizeLimit.h"
#include "support/TestPictures.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/RecordPanel.h"
#include "ui/UIManager.h"

using namespace game;
using engine::LogLevel;

namespace {

struct ProfileScreenTest : ::testing::Test {
    // Declared before the gallery, so the scene is built first and destroyed last.
    SceneHarness h;
    FakeGallery gallery;

    ProfileScreenTest() {
        // The avatars as the app registers them.
        PlayerManager* players = PlayerManager::Existing();
        // Each sprite is copied, so the registry owns its own pictures and the player manager's
        // list stays untouched. This happens before the startup page is passed, so the names can
        // already be found when the menu comes up.
        for (std::size_t id = 0; id < players->avatarSprites.size(); ++id) {
            engine::Resources::Register(
                "Avatars/" + art::names::Avatar(static_cast<int>(id)),
                std::make_unique<engine::Sprite>(*players->avatarSprites[id]));
        }
        h.PassStartupPage();
    }
    // The destructor body runs before the members are destroyed, so the registry is emptied while
    // the scene still exists. Without it the registered avatars would carry over into the next
    // test.
    ~ProfileScreenTest() override { engine::Resources::Clear(); }

    PlayerProfilePanel& Panel() {
        return *h.Find("PlayerProfilePanel")->GetComponent<PlayerProfilePanel>();
    }
    // A reference to the live player: writing through it changes memory, not the store, which lets
    // a test begin with the two apart.
    PlayerData& Main() { return *PlayerManager::Existing()->GetMainPlayer(); }
    // An ASSERT in a helper returns from the helper alone. If the tap fails the test is marked as
    // failed but still runs on.
    void Open() {
        ASSERT_TRUE(h.Tap("profileButton"));
        h.Advance(0.3);
    }
    // What the store holds for the main player.
    PlayerData Stored() {
        // The result is dereferenced unchecked, so a record that parses must already lie under the
        // key.
        return *engine::FromJson<PlayerData>(
            engine::Prefs::GetString(PlayerManager::KEY_MAIN_PLAYER));
    }
    std::string Popup() { return h.Scene().popupMessage->messageText->text; }
    // Down and up go into separate steps, so one frame sees the key pressed and the next sees it
    // released.
    void PressKey(engine::KeyCode key) {
        engine::Input::QueueKeyDown(key);
        h.Step();
        engine::Input::QueueKeyUp(key);
        h.Step();
    }
};

// Two wins in three games give 66.7 percent, shown rounded as 67. The title bar counts
// differently: just one of the two wins goes toward the next title, hence 1 / 5 and a fill of 0.2.
// The record list still holds all three games.
TEST_F(ProfileScreenTest, TheChipOpensTheProfileWithTheMainPlayersFigures) {
    StatsManager* stats = StatsManager::Existing();
    stats->RecordGame(true, Player::Black, GameMode::LocalVsAI, 60, 2, 1, 4, 2, "AI",
                      AIDifficulty::Easy);
    stats->RecordGame(true, Player::Black, GameMode::LocalVsLocal, 90, 1, 0, 3, 1, "玩家2",
                      std::nullopt);
    stats->RecordGame(false, Player::White, GameMode::LocalVsAI, 80, 0, 2, 1, 3, "AI",
                      AIDifficulty::Hard);
    CoinManager::Instance()->AddCoins(37, "Test");
    // Read back after the games and the extra coins, so the check doesn't depend on the opening
    // balance or on what the games paid.
    const int coins = CoinManager::Instance()->Balance();
    Main().playerName = "<b>棋手</b>";
    Open();
    EXPECT_TRUE(h.Shown("PlayerProfilePanel"));
    EXPECT_FALSE(h.Shown("MainMenuPanel"));
    EXPECT_FALSE(h.Shown("ComingSoonPanel"));
    EXPECT_FALSE(h.Shown("AvatarGridScrollView"));
    PlayerProfilePanel& panel = Panel();
    EXPECT_EQ(panel.nameInputField->GetText(), "<b>棋手</b>");
    // With rich text off, the tags in the name appear as typed characters instead of turning the
    // name bold.
    EXPECT_FALSE(panel.nameInputField->textComponent->supportRichText);
    EXPECT_EQ(panel.coinText->text, "金币：" + std::to_string(coins));
    EXPECT_EQ(panel.winsText->text, "胜利场次：2");
    EXPECT_EQ(panel.winRateText->text, "胜率：67%");
    EXPECT_EQ(panel.titleText->text, Main().title);
    EXPECT_EQ(panel.titleText->color, PlayerManager::Existing()->GetTitleColor(Main().title));
    EXPECT_EQ(panel.titleProgressText->text, "1 / 5");
    EXPECT_FLOAT_EQ(panel.titleProgressFill->fillAmount, 0.2f);
    EXPECT_EQ(panel.currentAvatarImage->sprite,
              PlayerManager::Existing()->GetAvatarSprite(Main().avatarId));
    EXPECT_EQ(panel.recordPanel->recordItemInstances.size(), 3u);

    ASSERT_TRUE(h.Tap("closeButton"));
    EXPECT_FALSE(h.Shown("PlayerProfilePanel"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
}

TEST_F(ProfileScreenTest, TitleProgressAtTheTopBetweenEqualTitlesAndForAnUnknownTitle) {
    Open();
    PlayerProfilePanel& panel = Panel();
    std::vector<PlayerManager::TitleData>& titles = PlayerManager::Existing()->titles;
    // The top title has no next threshold, so the text ends in MAX and the bar is full whatever
    // the count.
    panel.UpdateTitleProgress("六子至尊", 130);
    EXPECT_EQ(panel.titleProgressText->text, "130 / MAX");
    EXPECT_FLOAT_EQ(panel.titleProgressFill->fillAmount, 1);

    // Both titles now need 5 wins, so the span between them is 0. The fill must come out as 0 and
    // not as the result of a division by that span, even though 7 wins are past the threshold.
    titles[2].requiredEffectiveWins = titles[1].requiredEffectiveWins;
    panel.UpdateTitleProgress(titles[1].titleName, 7);
    EXPECT_EQ(panel.titleProgressText->text, "7 / 5");
    EXPECT_FLOAT_EQ(panel.titleProgressFill->fillAmount, 0);

    // Cleared so that the error found below can come from the next call alone.
    h.World().Log().Clear();
    panel.UpdateTitleProgress("电脑", 3);
    EXPECT_TRUE(h.World().Log().Contains(LogLevel::Error, "未找到称谓: 电脑"));
    EXPECT_EQ(panel.titleProgressText->text, "7 / 5") << "nothing changes";
}

TEST_F(ProfileScreenTest, ABlankNameIsStoredAsThePlayersDefaultName) {
    Open();
    // Three spaces are not an empty string, so this passes only if blank text is treated like no
    // text. The default must reach both the live player and the store.
    Panel().nameInputField->SetText("   ");
    ASSERT_TRUE(h.Tap("closeButton"));
    EXPECT_EQ(Main().playerName, "玩家");
    EXPECT_EQ(Stored().playerName, "玩家");
}

TEST_F(ProfileScreenTest, DigitKeysPickAvatarsUnlessTheNameFieldHasTheKeyboard) {
    // Starts at an id that neither key below selects, so both changes are visible. A digit key
    // selects the id one below it: 3 gives 2, and keypad 9 gives 8.
    Main().avatarId = 5;
    Open();
    PressKey(engine::KeyCode::Alpha3);
    EXPECT_EQ(Stored().avatarId, 2);
    PressKey(engine::KeyCode::Keypad9);
    EXPECT_EQ(Stored().avatarId, 8);

    // Typing "棋手2" into the name keeps the avatar.
    ASSERT_TRUE(h.Tap("nameInputField"));
    ASSERT_TRUE(Panel().nameInputField->IsFocused());
    Panel().nameInputField->SetText("");
    engine::Input::QueueText("棋手");
    h.Step();
    // Key press and character arrive in the same step, as from a real keyboard. If the panel still
    // listened for digits here, the avatar would change from 8 to 1.
    engine::Input::QueueKeyDown(engine::KeyCode::Alpha2);
    engine::Input::QueueText("2");
    h.Step();
    engine::Input::QueueKeyUp(engine::KeyCode::Alpha2);
    // Return ends the editing, which gives up the focus and stores the name without closing the
    // panel.
    engine::Input::QueueKeyDown(engine::KeyCode::Return);
    h.Step();
    EXPECT_FALSE(Panel().nameInputField->IsFocused());
    EXPECT_EQ(Stored().playerName, "棋手2");
    EXPECT_EQ(Stored().avatarId, 8);
}

TEST_F(ProfileScreenTest, ThePickerShowsEveryAvatarAndTheGalleryCellAndHighlightsTheChoice) {
    Main().avatarId = 4;
    Open();
    ASSERT_TRUE(h.Tap("toggleAvatarGridButton"));
    ASSERT_TRUE(h.Shown("AvatarGridScrollView"));
    PlayerProfilePanel& panel = Panel();
    // The gallery cell is not among these 18 buttons, so an index in this list equals an avatar
    // id.
    ASSERT_EQ(panel.avatarButtons.size(), 18u);
    EXPECT_TRUE(h.Shown("GalleryButton"));
    EXPECT_FLOAT_EQ(panel.avatarButtons[4]->GetSceneObject()->Transform()->localScale.x, 1.1f);
    EXPECT_EQ(panel.avatarButtons[4]->colors.normalColor, (engine::Color{0.8f, 0.8f, 1, 1}));
    // Every cell lies inside the window.
    for (engine::ui::Button* button : panel.avatarButtons) {
        // The world rectangle includes the enlargement of the chosen cell, so its wider edges must
        // fit into the 1080 units as well.
        const engine::Rect r = button->GetSceneObject()->Transform()->GetWorldRect();
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, 1080);
    }

    ASSERT_TRUE(h.TapObject(panel.avatarButtons[3]->GetSceneObject()));
    // Checked before the panel closes: the tap itself saves the choice.
    EXPECT_EQ(Stored().avatarId, 3);
    // Gives a gradual size change time to finish before the exact scales are compared.
    h.Advance(0.5);
    EXPECT_FLOAT_EQ(panel.avatarButtons[3]->GetSceneObject()->Transform()->localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(panel.avatarButtons[4]->GetSceneObject()->Transform()->localScale.x, 1);
    ASSERT_TRUE(h.Tap("closeButton"));
    // The chip shows the choice.
    EXPECT_EQ(h.Scene().ui->profileAvatarImage->sprite,
              PlayerManager::Existing()->GetAvatarSprite(3));
}

TEST_F(ProfileScreenTest, ClosingAfterTheRegistryCorrectedTheAvatarKeepsTheCorrection) {
    // The picker's ids run from 0 to 17, so 25 names no avatar. Opening the grid corrects it to 0
    // in the store, and closing must not write back an older 25 kept by the panel.
    Main().avatarId = 25;
    Open();
    ASSERT_TRUE(h.Tap("toggleAvatarGridButton"));
    EXPECT_EQ(Stored().avatarId, 0);
    ASSERT_TRUE(h.Tap("closeButton"));
    EXPECT_EQ(Stored().avatarId, 0);
    EXPECT_EQ(Main().avatarId, 0);
}

struct PictureFlowTest : ProfileScreenTest {
    // A failed write is reported, but the path is returned all the same, so the test continues
    // with a file that may not exist.
    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = h.World().DataDirectory() / name;
        EXPECT_TRUE(engine::Files::WriteBytes(path, bytes));
        return path;
    }
    // The name comes from the player's id and ends in .png even if the picked photo was a JPEG.
    // This builds the path and creates nothing.
    std::filesystem::path CustomFile() {
        return h.World().DataDirectory() / "CustomAvatars" / (Main().playerId + ".png");
    }
    // Expects the profile open and the grid closed. The grid is toggled open, the gallery answers
    // with the path, one step lets the answer be handled, and the last tap closes the grid so that
    // Pick can be called again. An empty path stands for a cancelled choice.
    void Pick(const std::string& path) {
        ASSERT_TRUE(h.Tap("toggleAvatarGridButton"));
        ASSERT_TRUE(h.Tap("GalleryButton"));
        ASSERT_TRUE(gallery.IsOpen());
        ASSERT_EQ(gallery.requests.back().title, "选择头像");
        ASSERT_EQ(gallery.requests.back().mimeFilter, "image/*");
        gallery.Choose(path);
        h.Step();
        ASSERT_TRUE(h.Tap("toggleAvatarGridButton"));  // closes the picker again
    }
};

TEST_F(PictureFlowTest, UnusablePicksChangeNothing) {
    PlayerManager::Existing()->UpdateMainPlayer("棋手", 6);
    Open();
    const std::filesystem::path folder = h.World().DataDirectory();
    std::filesystem::create_directory(folder / "folder.png");
    std::vector<std::uint8_t> big = test_pictures::Png(test_pictures::Quadrants(8, 8));
    // Keeps a valid PNG start and pads it with zeros to 40 MiB, so the file is unusable for its
    // size and not for its first bytes.
    big.resize(40u << 20);
    const std::string cases[] = {
        "",  // cancel
        Write("notes.png", {'h', 'e', 'l', 'l', 'o'}).string(),
        (folder / "folder.png").string(),
        Write("huge.png", big).string(),
        (folder / "missing.jpg").string(),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Otherwise the message of the previous case would satisfy the check for this one.
        h.Scene().popupMessage->messageText->text.clear();
        Pick(path);
        EXPECT_EQ(Stored().avatarId, 6);
        EXPECT_FALSE(std::filesystem::exists(CustomFile()));
        EXPECT_EQ(Popup(), path.empty() ? "" : "无法加载选中的图片");
    }
}

TEST_F(PictureFlowTest, APhotoBecomesTheAvatarAtItsStoredSizeAlsoAfterARestart) {
    Open();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int width, height;
    };
    // The large photo is scaled so that its longer side becomes 512: 4000 x 0.128 = 512 and 3000 x
    // 0.128 = 384. The small one already fits and must not be enlarged.
    const Case cases[] = {
        {"photo.jpg", test_pictures::Jpeg(4000, 3000), 512, 384},
        {"small.png", test_pictures::Png(test_pictures::Quadrants(64, 48)), 64, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pick(Write(c.name, c.bytes).string());
        EXPECT_EQ(Popup(), "头像已更换");
        EXPECT_EQ(Main().avatarId, 999);
        EXPECT_EQ(Stored().avatarId, 999);
        const auto stored = engine::Files::ReadBytes(CustomFile());
        ASSERT_TRUE(stored);
        const engine::ImageDecodeResult decoded = engine::ImageCodec::Decode(*stored);
        ASSERT_TRUE(decoded.success);
        EXPECT_EQ(decoded.sprite.width, c.width);
        EXPECT_EQ(decoded.sprite.height, c.height);
        // The panel must show what was written to disk, not the picture as it was before scaling
        // and encoding.
        EXPECT_EQ(Panel().currentAvatarImage->sprite->pixels, decoded.sprite.pixels);
        // A custom picture has no cell in the grid, so no built-in avatar may stay enlarged.
        for (engine::ui::Button* button : Panel().avatarButtons)
            EXPECT_FLOAT_EQ(button->GetSceneObject()->Transform()->localScale.x, 1);
    }
    // A dropped picture file takes the same road.
    engine::Input::QueueFileDrop(
        Write("dropped.png", test_pictures::Png(test_pictures::Quadrants(30, 20))).string());
    h.Step();
    EXPECT_EQ(Panel().currentAvatarImage->sprite->width, 30);

    // A new start on the same data folder and store shows the photo again.
    const auto pixels = Panel().currentAvatarImage->sprite->pixels;
    engine::World& world = h.World().World();
    world.DestroyImmediate(PlayerManager::Existing()->GetSceneObject());
    // The avatar manager goes too, so a picture it still held in memory can't stand in for the
    // file on disk.
    world.DestroyImmediate(AvatarManager::Instance()->GetSceneObject());
    PlayerManager* players = world.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    EXPECT_EQ(players->GetMainPlayer()->avatarId, 999);
    ASSERT_NE(players->GetAvatarSprite(999), nullptr);
    EXPECT_EQ(players->GetAvatarSprite(999)->pixels, pixels);
}

TEST_F(PictureFlowTest, AFailedSaveKeepsTheEarlierAvatarAndSaysSo) {
    Open();
    Pick(Write("first.png", test_pictures::Png(test_pictures::Quadrants(40, 40))).string());
    const auto before = engine::Files::ReadBytes(CustomFile());
    const auto shown = Panel().currentAvatarImage->sprite->pixels;
    // Written before the limit applies, or the test's own file would fail instead of the save.
    const std::filesystem::path second = Write("second.jpg", test_pictures::Jpeg(600, 400));
    {
        // The limit lasts for this block, so the checks after it run under normal conditions.
        FileSizeLimit full(100);
        Pick(second.string());
    }
    EXPECT_EQ(Popup(), "保存失败，请重试");
    // Comparing the bytes shows that the failed save neither truncated nor replaced the earlier
    // file.
    EXPECT_EQ(engine::Files::ReadBytes(CustomFile()), before);
    EXPECT_EQ(Panel().currentAvatarImage->sprite->pixels, shown);
    EXPECT_EQ(Stored().avatarId, 999);

    // The same with a built-in avatar chosen before: the id stays.
    Panel().SelectAvatar(2);
    {
        FileSizeLimit full(100);
        Pick(second.string());
    }
    EXPECT_EQ(Stored().avatarId, 2);
    EXPECT_EQ(Panel().selectedAvatarId, 2);
}

}  // namespace
