/*
 * Records matches through StatsManager and checks the results twice, as the manager reports them
 * and as raw entries in the prefs store. Persistence is tested by destroying the manager and
 * creating it again over the same store, so what survives must have been written and read back.
 * gtest builds a new fixture, and with it a new world, for each test. A test that needs something
 * in the store beforehand has to put it there before its first call of StatsManager::Instance(),
 * since loading happens then.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "progress/StatsManager.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Prefs;

namespace {

struct StatsManagerTest : ::testing::Test {
    TestWorld world;

    // A manager that loads what the store holds now.
    StatsManager& Reload() {
        // Destroyed at once and not at the end of the frame, so that Instance() below has to build
        // a new manager. References to the old one are dead after this call.
        if (StatsManager* old = StatsManager::Existing())
            world.World().DestroyImmediate(old->GetSceneObject());
        return *StatsManager::Instance();
    }
    // The winner follows from win, and each match lasts 60 seconds. The default difficulty suits a
    // match against the AI; the other modes are passed nullopt.
    void Record(StatsManager& stats, bool win, GameMode mode = GameMode::LocalVsAI,
                std::optional<AIDifficulty> difficulty = AIDifficulty::Hard) {
        stats.RecordGame(win, win ? Player::Black : Player::White, mode, 60, 2, 1, 0, 0, "AI",
                         difficulty);
    }
    // Throws, and so fails the test, when the key is missing or its entry is not text.
    const std::string& StoredText(const std::string& key) {
        return std::get<std::string>(world.Prefs().Stored().at(key));
    }
};

TEST_F(StatsManagerTest, FreshInstallStartsAtZeroAndWritesNothingUntilTheFirstMatch) {
    StatsManager& stats = *StatsManager::Instance();
    EXPECT_EQ(stats.GetSceneObject()->Name(), "StatsManager");
    EXPECT_EQ(stats.GetTotalGames(), 0);
    EXPECT_TRUE(stats.GetAllGameHistory().empty());
    EXPECT_FALSE(stats.GetLastGame());
    // Has to come before the first Record, which writes both entries checked below.
    EXPECT_TRUE(world.Prefs().Stored().empty());
    // No games: no division.
    EXPECT_EQ(stats.GetWinRate(), 0);
    EXPECT_EQ(stats.GetWinRateVsAI(), 0);
    EXPECT_EQ(stats.GetWinRateVsLocal(), 0);
    EXPECT_EQ(stats.GetAverageGameDuration(), 0);

    Record(stats, true);
    EXPECT_TRUE(world.Prefs().Stored().count("GameStats_v2"));
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("GameHistoryCount")), 1);
}

TEST_F(StatsManagerTest, StreaksRunBothWaysAndTheTitleScoreNeverGoesBelowZero) {
    StatsManager& stats = *StatsManager::Instance();
    struct Step {
        bool win;
        int current, best, worst;
    };
    // The streak is signed: wins count up, losses count down, and a change of result starts it
    // again at 1 or -1. The loss after two wins therefore gives -1 and not 1, while the best stays
    // at 2.
    const Step steps[] = {{true, 1, 1, 0},    {true, 2, 2, 0},    {false, -1, 2, -1},
                          {false, -2, 2, -2}, {false, -3, 2, -3}, {true, 1, 2, -3}};
    for (const Step& step : steps) {
        Record(stats, step.win);
        EXPECT_EQ(stats.GetCurrentStreak(), step.current);
        EXPECT_EQ(stats.GetBestWinStreak(), step.best);
        EXPECT_EQ(stats.GetStats().worstLoseStreak, step.worst);
    }
    // The getter turns the -3 held in the statistics into a length.
    EXPECT_EQ(stats.GetWorstLoseStreak(), 3);
    EXPECT_TRUE(stats.IsOnWinStreak());
    // 3 wins, 3 losses; two more losses would give -2.
    Record(stats, false);
    Record(stats, false);
    EXPECT_EQ(stats.GetTitleScore(), 0);
    EXPECT_EQ(stats.GetEffectiveWins(), 0);
    EXPECT_FLOAT_EQ(stats.GetWinRate(), 3.f / 8);
    EXPECT_FLOAT_EQ(stats.GetAverageGameDuration(), 60);
}

TEST_F(StatsManagerTest, ANetworkMatchCountsOnlyInTheTotals) {
    StatsManager& stats = *StatsManager::Instance();
    Record(stats, true, GameMode::NetworkMatch, std::nullopt);
    Record(stats, false, GameMode::LocalVsLocal, std::nullopt);
    Record(stats, true, GameMode::LocalVsAI);
    EXPECT_EQ(stats.GetTotalGames(), 3);
    EXPECT_EQ(stats.GetWins(), 2);
    // One AI match and one local match make 2. The network win is in the 3 games and the 2 wins
    // but in neither mode's count, so the rates below are 1 of 1 and 0 of 1.
    EXPECT_EQ(stats.GetTotalGamesVsAI() + stats.GetTotalGamesVsLocal(), 2);
    EXPECT_FLOAT_EQ(stats.GetWinRateVsAI(), 1);
    EXPECT_FLOAT_EQ(stats.GetWinRateVsLocal(), 0);
    EXPECT_EQ(stats.GetGamesByMode(GameMode::NetworkMatch).size(), 1u);
    EXPECT_EQ(stats.GetGamesByResult(true).size(), 2u);
    EXPECT_EQ(stats.GetTotalRewards(), 6);
    // The title score is 2 wins less 1 loss. The text is compared whole, so a changed label, line
    // order or rounding fails here.
    EXPECT_EQ(stats.GetStatsReport(),
              "=== 统计报告 ===\n总场次: 3\n战绩: 2胜 1负\n胜率: 66.7%\n称谓积分: 1\n当前连胜: 1\n"
              "最长连胜: 1\n最长连败: 1\n对AI: 1胜 0负 (100.0%)\n本地: 0胜 1负 (0.0%)\n"
              "平均时长: 60.0秒\n历史记录: 3条");
}

TEST_F(StatsManagerTest, MemoryKeepsAHundredRecordsAndTheStoreTheNewestFifty) {
    StatsManager& stats = *StatsManager::Instance();
    for (int i = 0; i < 101; ++i)
        stats.RecordGame(true, Player::Black, GameMode::LocalVsAI, static_cast<float>(i), 0, 0, 0,
                         0, "AI", std::nullopt);
    const auto history = stats.GetAllGameHistory();
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front().duration, 1);  // the first one went
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("GameHistoryCount")), 50);
    // Durations number the matches from 0 to 100. Stored records are numbered afresh from 0, so
    // the newest fifty, 51 to 100, lie under GameRecord_0 to GameRecord_49.
    EXPECT_NE(StoredText("GameRecord_0").find("\"duration\":51"), std::string::npos);
    EXPECT_NE(StoredText("GameRecord_49").find("\"duration\":100"), std::string::npos);

    StatsManager& reloaded = Reload();
    EXPECT_EQ(reloaded.GetAllGameHistory().size(), 50u);
    EXPECT_EQ(reloaded.GetLastGame()->duration, 100);
    // The total is stored apart from the records, so it does not shrink to the fifty that were
    // loaded.
    EXPECT_EQ(reloaded.GetTotalGames(), 101);
}

TEST_F(StatsManagerTest, RecentGamesAreTheLastOnesOldestFirst) {
    StatsManager& stats = *StatsManager::Instance();
    for (int i = 1; i <= 3; ++i)
        stats.RecordGame(true, Player::Black, GameMode::LocalVsAI, static_cast<float>(i), 0, 0, 0,
                         0, "AI", std::nullopt);
    struct Case {
        int count;
        std::vector<float> durations;
    };
    // Asking for more than there are gives all three; zero or a negative count gives none.
    for (const Case& c : {Case{5, {1, 2, 3}}, Case{2, {2, 3}}, Case{0, {}}, Case{-1, {}}}) {
        std::vector<float> durations;
        for (const GameRecord& r : stats.GetRecentGames(c.count))
            durations.push_back(r.duration);
        EXPECT_EQ(durations, c.durations) << c.count;
    }
}

TEST_F(StatsManagerTest, RecordsCarryTheLocalTimeAndTheDifficultyOnlyInMemory) {
    // 2026-12-23 12:00:00 at UTC+8.
    StatsManager& stats = *StatsManager::Instance();
    Record(stats, true, GameMode::LocalVsAI, AIDifficulty::Easy);
    Record(stats, false, GameMode::LocalVsLocal, std::nullopt);
    // A copy, so the difficulty set on it below does not reach the manager's record.
    GameRecord first = stats.GetAllGameHistory().front();
    EXPECT_EQ(first.timestamp, "2026-12-23T12:00:00.0000000+08:00");
    EXPECT_EQ(first.GetDateTime().Hour(), 12);
    EXPECT_EQ(first.GetResultText(), "胜利");
    EXPECT_EQ(first.GetOpponentInfo(), "AI (简单)");
    EXPECT_EQ(StoredText("GameRecord_0").find("aiDifficulty"), std::string::npos);
    first.aiDifficulty = static_cast<AIDifficulty>(7);
    EXPECT_EQ(first.GetOpponentInfo(), "AI (未知)");

    StatsManager& reloaded = Reload();
    const auto history = reloaded.GetAllGameHistory();
    // The difficulty was not stored, so the reloaded record loses the part in brackets.
    EXPECT_EQ(history[0].GetOpponentInfo(), "AI");
    EXPECT_EQ(history[1].GetResultText(), "失败");
    GameRecord nameless = history[1];
    nameless.opponentName.clear();
    EXPECT_EQ(nameless.GetOpponentInfo(), "对手");
    nameless.timestamp = "yesterday";
    // A timestamp that cannot be parsed gives zero ticks instead of an exception.
    EXPECT_EQ(nameless.GetDateTime().Ticks(), 0);
}

TEST_F(StatsManagerTest, TheOldFormatsCountsAreImportedOnce) {
    Prefs::SetString(
        "MainPlayer",
        R"({"playerId":"a","playerName":"老玩家","wins":7,"losses":3,"totalGames":10})");
    StatsManager& stats = *StatsManager::Instance();
    EXPECT_EQ(stats.GetWins(), 7);
    EXPECT_EQ(stats.GetLosses(), 3);
    EXPECT_EQ(stats.GetTotalGames(), 10);
    // The old entry holds plain counts, so the streak, the split by mode and the duration start at
    // zero.
    EXPECT_EQ(stats.GetCurrentStreak(), 0);
    EXPECT_EQ(stats.GetTotalGamesVsAI(), 0);
    EXPECT_EQ(stats.GetTotalGameDuration(), 0);
    // The import is written at once, before any match is recorded.
    EXPECT_EQ(StoredText("GameStats_v2").substr(0, 40),
              R"({"totalGames":10,"wins":7,"losses":3,"cu)");

    // Stored statistics win over the old format from then on.
    Prefs::SetString("MainPlayer", R"({"wins":1,"losses":0})");
    EXPECT_EQ(Reload().GetWins(), 7);

    // After ClearAllData the next start imports again.
    Reload().ClearAllData();
    EXPECT_FALSE(Prefs::HasKey("GameStats_v2"));
    // Clearing left the MainPlayer entry in place, and its later text, with 1 win, is what gets
    // imported.
    EXPECT_EQ(Reload().GetWins(), 1);
}

TEST_F(StatsManagerTest, ClearingRaisesItsEventsAndResetsTheStore) {
    StatsManager& stats = *StatsManager::Instance();
    int statsChanged = 0;
    std::vector<const GameRecord*> recorded;
    stats.OnStatsChanged.Subscribe([&] { ++statsChanged; });
    stats.OnGameRecorded.Subscribe([&](const GameRecord* r) { recorded.push_back(r); });
    Record(stats, true);
    EXPECT_EQ(statsChanged, 1);
    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_NE(recorded[0], nullptr);

    stats.ClearHistory();
    EXPECT_EQ(statsChanged, 1);
    // A null record tells subscribers that the history was cleared, so they must test the pointer
    // before reading through it.
    EXPECT_EQ(recorded.back(), nullptr);
    EXPECT_EQ(stats.GetWins(), 1);
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("GameHistoryCount")), 0);

    stats.ResetStats();
    EXPECT_EQ(statsChanged, 2);
    EXPECT_EQ(stats.GetWins(), 0);
}

}  // namespace
