/*
 * Checks the registry of players: the stored main player, titles and the coins paid for them, who
 * sits where in each mode, and avatar ids. A score enters through the statistics that SetScore
 * stores; RecordGameResult then turns it into a title, raises OnTitleUpgraded and pays a
 * first-time reward. Tests that count coins must call Wallet() beforehand, as Coins() reads the
 * shared instance. Many checks read the preferences directly, so the saved form is tested as well
 * as the objects in memory.
 */
#include <gtest/gtest.h>

#include <regex>
#include <variant>

#include "economy/CoinManager.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "progress/TitleRewardBridge.h"
#include "support/TestWorld.h"

using namespace game;
using engine::LogLevel;
using engine::Prefs;

namespace {

struct PlayerManagerTest : ::testing::Test {
    TestWorld world;
    // Four pictures, so built-in ids run from 0 to 3. The registry is given pointers to them, so
    // the vector must keep its size.
    std::vector<engine::Sprite> avatars = std::vector<engine::Sprite>(4);
    // Each title change as a pair of old and new, in the order raised; filled by the subscription
    // made in Players().
    std::vector<std::pair<std::string, std::string>> upgrades;

    // The device's title score as the statistics give it.
    void SetScore(int wins, int losses = 0) {
        // Doubled braces come out as single ones. SetScore(5, 1) stores
        // {"totalGames":6,"wins":5,"losses":1}.
        Prefs::SetString("GameStats_v2",
                         engine::Format(R"({{"totalGames":{0},"wins":{1},"losses":{2}}})",
                                        wins + losses, wins, losses));
        // A statistics object made earlier would still hold the old numbers, so it is dropped and
        // a new one reads the string just stored.
        if (StatsManager* old = StatsManager::Existing())
            world.World().DestroyImmediate(old->GetSceneObject());
        StatsManager::Instance();
    }
    PlayerManager& Players() {
        if (PlayerManager* existing = PlayerManager::Existing()) return *existing;
        engine::SceneObject* object = world.World().CreateObject("PlayerManager");
        object->SetActive(false);
        PlayerManager* players = object->AddComponent<PlayerManager>();
        for (const engine::Sprite& sprite : avatars)
            players->avatarSprites.push_back(&sprite);
        object->SetActive(true);
        // Subscribed after the start, so changes made while the registry loads are not collected.
        // A registry rebuilt by Reload gets its own subscription.
        players->OnTitleUpgraded.Subscribe([this](std::string from, std::string to) {
            upgrades.emplace_back(std::move(from), std::move(to));
        });
        return *players;
    }
    // Ends the life of the old registry and its records, so tests copy an id before calling this
    // instead of keeping a pointer.
    PlayerManager& Reload() {
        world.World().DestroyImmediate(Players().GetSceneObject());
        return Players();
    }
    CoinManager& Wallet() {
        engine::SceneObject* object = world.World().CreateObject("CoinManager");
        return *object->AddComponent<CoinManager>();
    }
    int Coins() { return CoinManager::Instance()->Balance(); }
    // The main player's title after a match at this score.
    std::string TitleAfterMatchAt(int wins, int losses = 0) {
        // The title comes from this score and not from the win recorded below: with 5 wins and 1
        // loss it stays at the title for 4, although Black is passed as the winner.
        SetScore(wins, losses);
        Players().SetupGamePlayers(GameMode::LocalVsAI);
        Players().RecordGameResult(Player::Black);
        return Players().GetMainPlayer()->title;
    }
    std::string Stored(const std::string& key) {
        // Throws if the key is missing or holds another type, so a value that was never stored
        // fails the test.
        return std::get<std::string>(world.Prefs().Stored().at(key));
    }
};

TEST_F(PlayerManagerTest, AFreshInstallMakesAndStoresANewMainPlayer) {
    PlayerManager& players = Players();
    const PlayerData* main = players.GetMainPlayer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->playerName, "玩家");
    EXPECT_EQ(main->title, "学徒");
    // Only the range is checked, since any of the four pictures may be given to a new player.
    EXPECT_GE(main->avatarId, 0);
    EXPECT_LT(main->avatarId, 4);
    EXPECT_TRUE(std::regex_match(
        main->playerId,
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_NE(PlayerData().playerId, PlayerData().playerId);
    EXPECT_EQ(Stored("MainPlayer"), engine::ToJson(*main));
    EXPECT_EQ(Stored("RewardedTitles"), "");

    // The next start reads it back.
    const std::string id = main->playerId;
    EXPECT_EQ(Reload().GetMainPlayer()->playerId, id);
}

TEST_F(PlayerManagerTest, TitlesFollowTheDeviceScoreAtTheirBoundaries) {
    PlayerManager& players = Players();
    PlayerData anyone("x", 0);
    // Scores on both sides of a boundary: 4 and 5, then 34 and 35. The top title has no upper end,
    // so 100 and 500 give the same.
    const std::pair<int, const char*> cases[] = {{0, "学徒"},      {4, "学徒"},  {5, "弟子"},
                                                 {34, "棋师"},     {35, "棋王"}, {100, "六子至尊"},
                                                 {500, "六子至尊"}};
    for (const auto& [score, title] : cases) {
        SetScore(score);
        // The record passed in has played nothing; its title still follows the score of the
        // device.
        EXPECT_EQ(players.GetPlayerTitle(&anyone), title) << score;
    }
    EXPECT_EQ(players.GetPlayerTitle(nullptr), "学徒");
    EXPECT_EQ(players.GetTitleColor("弟子"), (engine::Color{1, 0.584f, 0, 1}));
    EXPECT_EQ(players.GetTitleColor("电脑"), (engine::Color{0.635f, 0.635f, 0.655f, 1}));
    EXPECT_EQ(players.GetTitleRewardAmount("六子至尊"), 160);
    EXPECT_EQ(players.GetTitleRewardAmount("学徒"), 0);
    EXPECT_EQ(players.GetTitleSystem().size(), 7u);
}

TEST_F(PlayerManagerTest, AFirstTitlePaysOnceAndAJumpPaysOnlyTheTitleReached) {
    Players();
    Wallet();
    EXPECT_EQ(TitleAfterMatchAt(5), "弟子");
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Stored("RewardedTitles"), "弟子");
    EXPECT_EQ(upgrades.front(), std::make_pair(std::string("学徒"), std::string("弟子")));

    // Five wins less one loss make a score of 4, below the 5 needed, so the title is lost again.
    // It is won back in the next line without a second payment.
    EXPECT_EQ(TitleAfterMatchAt(5, 1), "学徒");
    EXPECT_EQ(TitleAfterMatchAt(5), "弟子");
    EXPECT_EQ(Coins(), 10);  // reached again: nothing

    EXPECT_EQ(TitleAfterMatchAt(40), "棋王");  // past 棋士 and 棋师
    // 10 from before plus 40 for 棋王. The two titles jumped over pay nothing and are missing from
    // the rewarded set below.
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Players().GetRewardedTitles(), (std::set<std::string>{"学徒", "弟子", "棋王"}));
    // Kept across starts: reaching it after a restart pays nothing either.
    EXPECT_EQ(Reload().GetRewardedTitles().size(), 3u);
}

TEST_F(PlayerManagerTest, TheComputersRecordTakesTheDeviceTitleWithoutCoins) {
    Players();
    Wallet();
    SetScore(5);
    Players().SetupGamePlayers(GameMode::LocalVsAI);
    const PlayerData* computer = Players().GetCurrentPlayer(Player::White);
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->title, "电脑");
    // None is answered with the record in White's seat, here the computer.
    EXPECT_EQ(Players().GetCurrentPlayer(Player::None), computer);
    EXPECT_EQ(Players().GetCurrentPlayer(Player::Black), Players().GetMainPlayer());
    Players().RecordGameResult(Player::White);
    // The computer's record is retitled from the same device score of 5 as the main player's.
    EXPECT_EQ(computer->title, "弟子");
    // The computer's change is the last one raised, after the main player's own.
    EXPECT_EQ(upgrades.back(), std::make_pair(std::string("电脑"), std::string("弟子")));
    EXPECT_EQ(Coins(), 10);  // the main player's reward only
    // The computer is never stored.
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("PlayerCount")), 0);
}

TEST_F(PlayerManagerTest, TheSecondLocalPlayerIsMadeOnceAndAgainWhenItsIdIsStale) {
    Players().SetupGamePlayers(GameMode::LocalVsLocal);
    const PlayerData* second = Players().GetCurrentPlayer(Player::White);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->playerName, "玩家2");
    // Copied, because Reload destroys the record it belongs to.
    const std::string id = second->playerId;
    EXPECT_EQ(Stored("LocalPlayer2Id"), id);
    EXPECT_EQ(Stored("Player_0"), engine::ToJson(*second));

    Reload().SetupGamePlayers(GameMode::LocalVsLocal);
    EXPECT_EQ(Players().GetCurrentPlayer(Player::White)->playerId, id);

    // An id that matches no stored player, so a new second player has to be made and its id stored
    // in place of this one.
    Prefs::SetString("LocalPlayer2Id", "gone");
    Players().SetupGamePlayers(GameMode::LocalVsLocal);
    const std::string fresh = Players().GetCurrentPlayer(Player::White)->playerId;
    EXPECT_NE(fresh, id);
    EXPECT_EQ(Stored("LocalPlayer2Id"), fresh);
    // The earlier second player is kept in the store beside the new one, which makes two.
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("PlayerCount")), 2);

    // A value outside the handled modes logs a warning and leaves Black's seat empty. Recording a
    // result must cope with that.
    Players().SetupGamePlayers(static_cast<GameMode>(9));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "[PlayerManager] 未处理的游戏模式:"));
    EXPECT_EQ(Players().GetCurrentPlayer(Player::Black), nullptr);
    Players().RecordGameResult(Player::Black);  // nobody seated: nothing
}

TEST_F(PlayerManagerTest, TheBridgeRecordsEachTitleOnceAndPaysNothing) {
    Players();
    CoinManager& wallet = Wallet();
    // The wallet attaches the bridge to its own object, without the test asking for it.
    const TitleRewardBridge* bridge = wallet.GetSceneObject()->GetComponent<TitleRewardBridge>();
    ASSERT_NE(bridge, nullptr);
    // Raised by hand, so no score or payment is involved. 弟子 is reached twice from different
    // titles but is stored once.
    Players().OnTitleUpgraded.Raise("学徒", "弟子");
    Players().OnTitleUpgraded.Raise("棋士", "弟子");
    Players().OnTitleUpgraded.Raise("弟子", "棋士");
    EXPECT_EQ(Stored("TitleReward_Claimed"), "弟子|棋士");
    EXPECT_EQ(wallet.Balance(), 0);
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Debug,
        "[TitleRewardBridge] 称谓升级记录：学徒 → 弟子（金币由PlayerManager发放）"));

    // Loaded back at the next start; a wallet told not to gets no bridge.
    engine::SceneObject* object = world.World().CreateObject("Other");
    // Inactive while the flag is changed, so that the wallet sees it when it starts.
    object->SetActive(false);
    object->AddComponent<CoinManager>()->autoAttachTitleRewardBridge = false;
    object->SetActive(true);
    EXPECT_EQ(object->GetComponent<TitleRewardBridge>(), nullptr);
    // A bridge made afresh reads the two stored titles back.
    EXPECT_EQ(world.World().CreateObject("B")->AddComponent<TitleRewardBridge>()->Claimed().size(),
              2u);
}

TEST_F(PlayerManagerTest, AvatarIdsResolveToBuiltInPictures) {
    PlayerManager& players = Players();
    EXPECT_EQ(players.GetAvatarSprite(2), &avatars[2]);
    EXPECT_EQ(players.GetAvatarSprite(-5), &avatars[0]);
    // Clamped to the last of the four pictures. The custom id 999 below is not clamped and gives
    // picture 0 instead.
    EXPECT_EQ(players.GetAvatarSprite(40), &avatars[3]);
    EXPECT_EQ(players.GetAvatarSprite(999), &avatars[0]);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "无法找到自定义头像，使用默认头像"));
}

}  // namespace
