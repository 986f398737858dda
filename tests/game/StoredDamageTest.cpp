/*
 * Damages one stored preference at a time and checks how the managers load what is left.
 * StoreAFewMatches fills the store, and Cases pairs a key and a broken value with a check of what
 * must still load. The first test runs each pair in its own TestWorld, then plays on to see that
 * the backup key survives the next save. The second test covers history counts of the right type
 * but outside the usable range, which must end in a warning, not an error. The store has to be
 * filled before the first Instance() call, so that the managers meet the damage while loading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "economy/CoinManager.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "progress/TitleRewardBridge.h"
#include "support/TestWorld.h"

using namespace game;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefValue;

namespace {

// Fixed ids let a check tell a player read from the store from one made anew, whose id must differ
// from these.
constexpr const char* kMainId = "11111111-1111-1111-1111-111111111111";
constexpr const char* kFirstId = "22222222-2222-2222-2222-222222222222";
constexpr const char* kSecondId = "33333333-3333-3333-3333-333333333333";

// Takes the whole variant, so a key can be given a type it does not normally hold, such as the
// integer 42 under a key that stores JSON text.
void Put(const std::string& key, const PrefValue& value) { Prefs::SetValue(key, value); }

// The lambda is instantiated for each alternative of PrefValue, so ToJson must accept every type a
// preference can hold.
std::string Describe(const PrefValue& value) {
    return std::visit([](const auto& v) { return engine::ToJson(v); }, value);
}

// Pastes id and name in unescaped, so neither may contain a quote or a backslash. The function
// shares its name with game::Player; Player::White still compiles because a name before :: is
// looked up among types and namespaces only.
std::string Player(const char* id, const char* name) {
    return std::string(R"({"playerId":")") + id + R"(","playerName":")" + name +
           R"(","avatarId":1,"title":"学徒","wins":0,"losses":0,"totalGames":0})";
}

// A store after a few matches: 2 wins and 3 records, the main player, two other players (the
// second is the local player 2), two titles claimed, 7 coins.
void StoreAFewMatches() {
    // The totals are stored apart from the records: wins is 2 while all three records below say
    // isWin, so a total recounted from the records would show up as 3.
    Prefs::SetString("GameStats_v2", R"({"totalGames":3,"wins":2,"losses":1})");
    Prefs::SetInt("GameHistoryCount", 3);
    for (int i = 0; i < 3; ++i)
        Prefs::SetString(StatsManager::RecordKey(i),
                         R"({"timestamp":"2026-12-20T10:00:00.0000000+08:00","isWin":true,)"
                         R"("winner":1,"gameMode":0,"duration":90,"opponentName":"AI"})");
    Prefs::SetString("MainPlayer", Player(kMainId, "小明"));
    Prefs::SetString("RewardedTitles", "学徒");
    Prefs::SetInt("PlayerCount", 2);
    Prefs::SetString("Player_0", Player(kFirstId, "旧玩家"));
    Prefs::SetString("Player_1", Player(kSecondId, "玩家2"));
    // Points at Player_1, so finding this id on the white side proves that both the list entry and
    // this key were read.
    Prefs::SetString("LocalPlayer2Id", kSecondId);
    Prefs::SetString("TitleReward_Claimed", "弟子|棋士");
    Prefs::SetInt("CoinsBalance", 7);
    Prefs::Save();
}

// Holds references only, so it must not outlive the TestWorld whose managers it names.
struct Loaded {
    StatsManager& stats;
    PlayerManager& players;
    CoinManager& wallet;
    // Needs SetupGamePlayers to have run in LocalVsLocal mode, which seats local player 2 on the
    // white side; the result is dereferenced without a test.
    std::string SecondPlayerId() const { return players.GetCurrentPlayer(Player::White)->playerId; }
};

// One run of the first test. The key is a bare pointer, so it must come from a string literal or
// something else that outlives the list.
struct Case {
    const char* key;
    PrefValue damage;
    std::function<void(const Loaded&)> check;
};

// Builds 30 cases: four JSON keys with six kinds of damage each, and six more keys that each get
// one value of the wrong type.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Losing the totals must not take the three records along, nor may the wins be rebuilt from
    // them.
    const auto statsZero = [](const Loaded& l) {
        EXPECT_EQ(l.stats.GetWins(), 0);
        EXPECT_EQ(l.stats.GetAllGameHistory().size(), 3u);
    };
    // Only the damaged record drops out; the stored total stays at 2.
    const auto recordSkipped = [](const Loaded& l) {
        EXPECT_EQ(l.stats.GetWins(), 2);
        EXPECT_EQ(l.stats.GetAllGameHistory().size(), 2u);
    };
    // The main player is replaced by one with a new id and the default name, while the separate
    // player list is untouched.
    const auto newMainPlayer = [](const Loaded& l) {
        EXPECT_NE(l.players.GetMainPlayer()->playerId, kMainId);
        EXPECT_EQ(l.players.GetMainPlayer()->playerName, "玩家");
        EXPECT_EQ(l.SecondPlayerId(), kSecondId);
    };
    // The damaged entry is Player_0 and local player 2 is Player_1, so this shows that a skipped
    // entry does not stop the reading of the next.
    const auto playerSkipped = [](const Loaded& l) {
        EXPECT_EQ(l.players.GetMainPlayer()->playerId, kMainId);
        EXPECT_EQ(l.SecondPlayerId(), kSecondId);
    };
    // Shared by PlayerCount and LocalPlayer2Id: without either of them the stored second player is
    // not found again, and the seat goes to someone with another id.
    const auto newSecondPlayer = [](const Loaded& l) {
        EXPECT_NE(l.SecondPlayerId(), kSecondId);
        EXPECT_EQ(l.players.GetMainPlayer()->playerId, kMainId);
    };
    // Both texts are valid JSON: wrongType has a field of the wrong type, outOfRange a field of
    // the right type with an unacceptable value. Damage that suits every key is added in the loop
    // below.
    struct JsonKey {
        const char* key;
        const char* wrongType;
        const char* outOfRange;
        std::function<void(const Loaded&)> check;
    };
    const JsonKey jsonKeys[] = {
        {"GameStats_v2", R"({"wins":"2"})", R"({"wins":-1})", statsZero},
        {"GameRecord_1", R"({"isWin":1})", R"({"winner":7})", recordSkipped},
        {"MainPlayer", R"({"playerName":5})", R"({"playerId":""})", newMainPlayer},
        {"Player_0", R"({"avatarId":"1"})", R"({"wins":5000000000})", playerSkipped},
    };
    for (const JsonKey& k : jsonKeys) {
        // In order: JSON cut short, a JSON null, an array instead of an object, the key's own two
        // texts, and an integer where a string belongs.
        for (const PrefValue& damage :
             {PrefValue(std::string("{\"wins\":")), PrefValue(std::string("null")),
              PrefValue(std::string("[1,2]")), PrefValue(std::string(k.wrongType)),
              PrefValue(std::string(k.outOfRange)), PrefValue(42)}) {
            cases.push_back({k.key, damage, k.check});
        }
    }
    // The count is unreadable, yet all three records are expected, so they must be found without
    // it.
    cases.push_back({"GameHistoryCount", std::string("3"),
                     [](const Loaded& l) { EXPECT_EQ(l.stats.GetAllGameHistory().size(), 3u); }});
    cases.push_back({"RewardedTitles", 3,
                     [](const Loaded& l) { EXPECT_TRUE(l.players.GetRewardedTitles().empty()); }});
    cases.push_back({"PlayerCount", std::string("2"), newSecondPlayer});
    cases.push_back({"LocalPlayer2Id", 5, newSecondPlayer});
    // The test adds only CoinManager to this object and relies on the bridge coming with it.
    cases.push_back({"TitleReward_Claimed", 1.5f, [](const Loaded& l) {
                         const auto* bridge =
                             l.wallet.GetSceneObject()->GetComponent<TitleRewardBridge>();
                         EXPECT_TRUE(bridge->Claimed().empty());
                     }});
    // The text "7" must not be converted: the balance starts at 0, not 7.
    cases.push_back({"CoinsBalance", std::string("7"),
                     [](const Loaded& l) { EXPECT_EQ(l.wallet.Balance(), 0); }});
    return cases;
}

}  // namespace

TEST(StoredDamage, EachDamagedKeyIsKeptAsideTheRestLoadsAndTheBackupOutlivesTheNextSave) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << Describe(c.damage));
        TestWorld world;
        StoreAFewMatches();
        Put(c.key, c.damage);
        Prefs::Save();

        // The scene's order: statistics, players, wallet.
        StatsManager& stats = *StatsManager::Instance();
        PlayerManager& players = *PlayerManager::Instance();
        CoinManager& wallet =
            *world.World().CreateObject("CoinManager")->AddComponent<CoinManager>();
        // Has to come before the check, which asks for the player on the white side.
        players.SetupGamePlayers(GameMode::LocalVsLocal);
        const Loaded loaded{stats, players, wallet};
        c.check(loaded);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, std::string("\"") + c.key + "\""));
        // Exactly one error: damage to one key must not make the loading of any other key
        // complain.
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);

        // The next match writes every key again; the backup stays as it was.
        stats.RecordGame(true, Player::Black, GameMode::LocalVsLocal, 30, 1, 0, 0, 0, "玩家2",
                         std::nullopt);
        players.RecordGameResult(Player::Black);
        // Raised by hand, so the code that listens for a new title runs without the match having
        // to earn one.
        players.OnTitleUpgraded.Raise("学徒", "棋王");
        wallet.AddCoins(1, "MatchWin");
        const auto& stored = world.Prefs().Stored();
        const std::string backup = std::string(c.key) + ".damaged.1";
        // An ASSERT, because at() below would throw if the backup were absent.
        ASSERT_TRUE(stored.count(backup));
        // Variants compare the held type as well as the value, so the integer 42 must come back as
        // an integer, not as text.
        EXPECT_EQ(stored.at(backup), c.damage);
        EXPECT_NE(stored.at(c.key), c.damage);
        // A second backup would mean that the rewritten key had been taken for damaged again.
        EXPECT_FALSE(stored.count(std::string(c.key) + ".damaged.2"));
    }
}

// Both counts are proper integers, so nothing counts as damaged: 1000000 is cut down and still
// yields the 3 records, -4 yields none.
TEST(StoredDamage, AHugeHistoryCountIsClampedWithAWarning) {
    for (int count : {1000000, -4}) {
        TestWorld world;
        StoreAFewMatches();
        Prefs::SetInt("GameHistoryCount", count);
        const std::size_t expected = count > 0 ? 3u : 0u;  // the 50 keys read, 3 of them there
        EXPECT_EQ(StatsManager::Instance()->GetAllGameHistory().size(), expected);
        // Either wording will do, the key's name or the Chinese term for the number of history
        // records.
        EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "GameHistoryCount") ||
                    world.Log().Contains(LogLevel::Warning, "历史记录数量"));
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 0);
    }
}
