/*
 * Tests a learner that records a player's matches, derives characteristics from them and keeps
 * both in Prefs. A match runs through StartNewGame, RecordPlayerAction and FinalizeGame, and
 * finalizing stores the history and, on every fifth match, analyses it. The learner loads its
 * stored texts when constructed, so tests that need special data write the Prefs first and build
 * the learner afterwards. Each test owns a TestWorld, through which it reads the log and makes
 * commits fail. Several expected numbers are worked out by hand from the recorded cells and
 * scores.
 */
#include "ai/PlayerBehaviorLearner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Calendar.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::Prefs;
using Learner = PlayerBehaviorLearner;

// Plays one whole match with a single placement, always on (3,3). Repeating one cell keeps entropy
// at its neutral 0.5, so such matches do not move the position preference.
void Finish(Learner& learner, bool playerWon, int playerScore = 2) {
    learner.StartNewGame("8x8");
    learner.RecordPlayerAction("Placement", {3, 3}, 0);
    learner.FinalizeGame(playerWon, playerScore, 1);
}

TEST(PlayerBehaviorLearner, RecordsActionsAndCountsExactTypesOnly) {
    TestWorld world;
    Learner learner;
    // With no match open the action is dropped, which is why totalMoves below is 3 and not 4.
    learner.RecordPlayerAction("Placement", {1, 1}, 0);  // no open record
    learner.StartNewGame("6x6");
    learner.RecordPlayerAction("Placement", {0, 0}, 0);
    // Type names are compared with their case: this entry takes a move number and keeps its board
    // state, but does not count as a placement.
    learner.RecordPlayerAction("placement", {5, 5}, 7);  // recorded, counted nowhere
    learner.RecordPlayerAction("Movement", {0, 1}, 0);
    const auto& game = *learner.GetCurrentGame();
    EXPECT_EQ(game.gameId, 1);
    EXPECT_EQ(game.totalMoves, 3);
    ASSERT_EQ(game.actions.size(), 3u);
    EXPECT_EQ(game.actions[1].moveNumber, 2);
    EXPECT_EQ(game.actions[1].boardState, 7);
    // Only (0,0) was placed on: a single position.
    EXPECT_EQ(learner.CalculatePositionEntropy(), 0.5f);
    // One placement forms no pair, so clustering gives the neutral 0.5 too.
    EXPECT_EQ(learner.CalculateClusteringTendency(), 0.5f);
}

TEST(PlayerBehaviorLearner, EntropyAndClustering) {
    TestWorld world;
    Learner learner;
    EXPECT_EQ(learner.CalculatePositionEntropy(), 0.5f);
    learner.StartNewGame("6x6");
    for (CellPos p : {CellPos{0, 0}, CellPos{0, 2}, CellPos{5, 5}})
        learner.RecordPlayerAction("Placement", p, 0);
    // Three placements make three pairs, and only (0,0) with (0,2) is close, hence 1/3.
    EXPECT_FLOAT_EQ(learner.CalculateClusteringTendency(), 1.f / 3.f);
    // Three cells used once each are spread as evenly as possible, and the division by log2(3)
    // turns that into 1.
    EXPECT_FLOAT_EQ(learner.CalculatePositionEntropy(), 1.f);
    // Counts 3, 1, 1 of 5.
    learner.RecordPlayerAction("Placement", {0, 0}, 0);
    learner.RecordPlayerAction("Placement", {0, 0}, 0);
    // The shares are 0.6, 0.2 and 0.2, so h is about 1.371, and divided by log2(3), about 1.585,
    // it gives roughly 0.865.
    const double h = -(0.6 * std::log2(0.6) + 2 * 0.2 * std::log2(0.2));
    EXPECT_NEAR(learner.CalculatePositionEntropy(), h / std::log2(3.0), 1e-6);
}

TEST(PlayerBehaviorLearner, AnalysisEveryFifthMatch) {
    TestWorld world;
    Learner learner;
    for (int i = 0; i < 4; ++i)
        Finish(learner, true);
    // Four matches are not enough for an analysis, so the defaults still stand.
    EXPECT_EQ(learner.GetCharacteristics(), Learner::PlayerCharacteristics{});
    // A win rate of 1 moves aggressiveness 0.5 -> 0.512; the single placement cell gives entropy
    // 0.5 (position preference stays at 0.5); no moves: movement ratio 0.
    learner.StartNewGame("8x8");
    learner.RecordPlayerAction("Placement", {3, 3}, 0);
    learner.FinalizeGame(true, 4, 1);
    const auto& c = learner.GetCharacteristics();
    // Each analysis goes 3% of the way to its target. A win rate of 1 has the target 0.9: 0.5 +
    // 0.4 * 0.03 = 0.512.
    EXPECT_FLOAT_EQ(c.aggressiveness, 0.512f);
    EXPECT_FLOAT_EQ(c.positionPreference, 0.5f);
    EXPECT_FLOAT_EQ(c.clusteringTendency, 0.5f);
    // This is 0.485, which the log line below shows as 0.49.
    EXPECT_FLOAT_EQ(c.movementTendency, 0.5f + (0.f - 0.5f) * 0.03f);
    EXPECT_TRUE(world.Log().Contains(
        "[玩家行为学习] 分析完成！激进性: 0.51, 位置偏好: 0.50, 排列风格: 0.50, 移动倾向: 0.49"));
}

TEST(PlayerBehaviorLearner, OnlyMovesGiveAMovementRatioOfOneHalf) {
    TestWorld world;
    Learner learner;
    for (int i = 0; i < 4; ++i)
        Finish(learner, false);
    // The fifth match triggers the analysis and holds one move and no placement. The ratio then
    // counts as 0.5, so the tendency stays put; the placements of the four earlier matches do not
    // pull it down.
    learner.StartNewGame("8x8");
    learner.RecordPlayerAction("Movement", {2, 2}, 0);
    learner.FinalizeGame(false, 0, 3);
    // Equals 0.494: the target for a win rate of 0 is 0.3, against 0.9 for a win rate of 1.
    EXPECT_FLOAT_EQ(learner.GetCharacteristics().movementTendency, 0.5f);
    // Win rate 0: lerp gives 0.3.
    EXPECT_FLOAT_EQ(learner.GetCharacteristics().aggressiveness, 0.5f + (0.3f - 0.5f) * 0.03f);
}

TEST(PlayerBehaviorLearner, FiftyFirstMatchDropsTheOldestAndAnalyses) {
    TestWorld world;
    Learner learner;
    for (int i = 0; i < 50; ++i)
        Finish(learner, i % 2 == 0, i);
    ASSERT_EQ(learner.GetGameHistory().size(), 50u);
    EXPECT_EQ(learner.GetGameHistory().front().gameId, 1);
    // The earlier matches have already logged analyses with the same text, so the check below
    // needs an empty log.
    world.Log().Clear();
    // The score 99 marks this match, so it can be recognised after reloading. The cap brings the
    // history back to 50, a multiple of five, so the analysis runs although 51 is not one.
    Finish(learner, true, 99);
    ASSERT_EQ(learner.GetGameHistory().size(), 50u);
    EXPECT_EQ(learner.GetGameHistory().front().gameId, 2);
    EXPECT_EQ(learner.GetGameHistory().back().gameId, 51);
    EXPECT_TRUE(world.Log().Contains("[玩家行为学习] 分析完成！"));
    EXPECT_EQ(Prefs::GetInt("PLAYER_GAME_COUNT"), 50);

    // The saved history comes back, and game ids go on from its size.
    Learner reloaded;
    ASSERT_EQ(reloaded.GetGameHistory().size(), 50u);
    EXPECT_EQ(reloaded.GetGameHistory().back().playerScore, 99);
    EXPECT_EQ(reloaded.GetCharacteristics(), learner.GetCharacteristics());
    reloaded.StartNewGame("6x6");
    EXPECT_EQ(reloaded.GetCurrentGame()->gameId, 51);
}

TEST(PlayerBehaviorLearner, PersistedFormats) {
    TestWorld world;
    Learner learner;
    learner.StartNewGame("6x6");
    learner.RecordPlayerAction("Placement", {1, 2}, 0);
    learner.FinalizeGame(true, 3, 2);
    // Read after the match, yet it must equal the stored timestamps, so the comparison relies on
    // the calendar standing still during the test.
    const std::string ticks = std::to_string(engine::Calendar::Now().Ticks());
    // Characteristics are stored after a match even when no analysis ran, here with the defaults.
    EXPECT_EQ(Prefs::GetString("PLAYER_BEHAVIOR_CHARACTERISTICS"),
              "{\"aggressiveness\":0.5,\"positionPreference\":0.5,\"clusteringTendency\":0.5,"
              "\"movementTendency\":0.5}");
    // The whole text is compared, so renaming or reordering a member breaks this test as well as
    // the reading of data already stored. resultedInVictory stays false although the match was
    // won.
    EXPECT_EQ(Prefs::GetString("PLAYER_BEHAVIOR_HISTORY"),
              "{\"gameCount\":1,\"records\":[{\"gameId\":1,\"playerWon\":true,\"playerScore\":3,"
              "\"aiScore\":2,\"totalMoves\":1,\"actions\":[{\"moveNumber\":1,\"actionType\":"
              "\"Placement\",\"position\":{\"x\":1,\"y\":2},\"timestamp\":" +
                  ticks + ",\"boardState\":0,\"resultedInVictory\":false}],\"timestamp\":" + ticks +
                  ",\"boardSize\":\"6x6\"}]}");
    EXPECT_EQ(Prefs::GetInt("PLAYER_GAME_COUNT"), 1);
}

TEST(PlayerBehaviorLearner, UnreadableStoredTextsFallBackWithWarnings) {
    TestWorld world;
    // One text is valid JSON with a member of the wrong type, the other is cut off. Each falls
    // back on its own, with its own warning.
    Prefs::SetString("PLAYER_BEHAVIOR_CHARACTERISTICS", "{\"aggressiveness\":\"high\"}");
    Prefs::SetString("PLAYER_BEHAVIOR_HISTORY", "[1,2");
    Learner learner;
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "[玩家行为学习] 无法加载玩家特征，使用默认值"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "[玩家行为学习] 无法加载游戏历史"));
    EXPECT_EQ(learner.GetCharacteristics(), Learner::PlayerCharacteristics{});
    EXPECT_TRUE(learner.GetGameHistory().empty());

    // A failed commit costs only the stored copy: the match stays in the learner's memory.
    world.Prefs().SetFailCommits(true);
    Finish(learner, true);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "[玩家行为学习] 无法保存游戏历史"));
    EXPECT_EQ(learner.GetGameHistory().size(), 1u);
}

TEST(PlayerBehaviorLearner, WeightsStatisticsAndReset) {
    TestWorld world;
    // Four different values keep the characteristics apart, so a weight taken from the wrong one
    // is likely to miss its expected number.
    Prefs::SetString("PLAYER_BEHAVIOR_CHARACTERISTICS",
                     "{\"aggressiveness\":1,\"positionPreference\":0,\"clusteringTendency\":0.25,"
                     "\"movementTendency\":0.5}");
    Learner learner;
    const auto weights = learner.GetAdaptiveWeights();
    EXPECT_FLOAT_EQ(weights.at("threatWeight"), 1.3f);
    EXPECT_FLOAT_EQ(weights.at("centerControlWeight"), 0.7f);
    EXPECT_FLOAT_EQ(weights.at("clusteringWeight"), 0.8f);
    EXPECT_FLOAT_EQ(weights.at("searchDepthMultiplier"), 1.0f);
    EXPECT_FLOAT_EQ(weights.at("protectionWeight"), 0.8f);

    // Before the first match the statistics must still be readable, with a total of 0 and no
    // favourites.
    auto stats = learner.GetStatistics();
    EXPECT_EQ(std::get<int>(stats.at("totalGames")), 0);
    EXPECT_TRUE(std::get<std::vector<CellPos>>(stats.at("favoritePositions")).empty());

    learner.StartNewGame("8x8");
    // (4,4) occurs three times, (2,2) twice and four other cells once. That makes six distinct
    // cells for a list of five, and only the first two places are checked because the rest tie.
    for (CellPos p : {CellPos{4, 4}, CellPos{2, 2}, CellPos{4, 4}, CellPos{0, 1}, CellPos{7, 7},
                      CellPos{6, 6}, CellPos{5, 5}, CellPos{2, 2}, CellPos{4, 4}})
        learner.RecordPlayerAction("Placement", p, 0);
    learner.FinalizeGame(true, 5, 0);
    // A match without actions still counts for the win rate and the average score.
    learner.StartNewGame("8x8");
    learner.FinalizeGame(false, 2, 4);
    stats = learner.GetStatistics();
    EXPECT_EQ(std::get<int>(stats.at("totalGames")), 2);
    EXPECT_FLOAT_EQ(std::get<float>(stats.at("winRate")), 0.5f);
    EXPECT_EQ(std::get<int>(stats.at("avgScore")), 3);  // 7 / 2, integer division
    const auto favourites = std::get<std::vector<CellPos>>(stats.at("favoritePositions"));
    ASSERT_EQ(favourites.size(), 5u);
    EXPECT_EQ(favourites[0], (CellPos{4, 4}));
    EXPECT_EQ(favourites[1], (CellPos{2, 2}));

    // The loaded characteristics differ from the defaults, so the comparison below shows a real
    // reset. Stored keys must go as well, or the next learner would load the old data.
    learner.ResetPlayerData();
    EXPECT_TRUE(learner.GetGameHistory().empty());
    EXPECT_EQ(learner.GetCharacteristics(), Learner::PlayerCharacteristics{});
    EXPECT_FALSE(Prefs::HasKey("PLAYER_BEHAVIOR_HISTORY"));
    EXPECT_FALSE(Prefs::HasKey("PLAYER_BEHAVIOR_CHARACTERISTICS"));
    EXPECT_FALSE(world.Prefs().Stored().count("PLAYER_GAME_COUNT"));
    EXPECT_TRUE(world.Log().Contains("[玩家行为学习] 玩家数据已重置"));
    EXPECT_EQ(learner.CalculatePositionEntropy(), 0.5f);
}

// The history's text is built from the records' own texts: it stays what the serializer writes
// for the whole wrapper, through the cap and across learners.
TEST(PlayerBehaviorLearner, StoredHistoryIsTheSerializersTextOfTheWholeHistory) {
    TestWorld world;
    // Three learners of 23 matches share one TestWorld, so each continues the stored history. The
    // third starts with 46 records, reaches 50 after its fourth match and drops the oldest from
    // the fifth on.
    for (int instance = 0; instance < 3; ++instance) {
        Learner learner;
        for (int i = 0; i < 23; ++i) {
            learner.StartNewGame(i % 2 ? "6x6" : "8x8");
            learner.RecordPlayerAction("Placement", {i % 6, 1}, 0);
            learner.RecordPlayerAction("Movement", {2, i % 6}, 0);
            learner.FinalizeGame(i % 3 == 0, i, 7 - i % 7);
            // Rebuilt from the learner's records after every match, so the first text that differs
            // is reported with its learner and match.
            Learner::GameHistoryWrapper wrapper;
            wrapper.gameCount = static_cast<int>(learner.GetGameHistory().size());
            wrapper.records = learner.GetGameHistory();
            ASSERT_EQ(Prefs::GetString("PLAYER_BEHAVIOR_HISTORY"), engine::ToJson(wrapper))
                << instance << " " << i;
        }
    }
    // A text changed behind the learners' back is read, not the one they wrote.
    Prefs::SetString("PLAYER_BEHAVIOR_HISTORY",
                     "{\"gameCount\":1,\"records\":[{\"gameId\":7,\"playerScore\":4}]}");
    Learner changed;
    ASSERT_EQ(changed.GetGameHistory().size(), 1u);
    EXPECT_EQ(changed.GetGameHistory()[0].playerScore, 4);
}

// A stored history far beyond its cap is read one record at a time, keeping the newest.
TEST(PlayerBehaviorLearner, OversizedHistoryKeepsItsNewestRecordsWithOneWarning) {
    TestWorld world;
    std::string text = "{\"gameCount\":100000,\"records\":[";
    for (int i = 0; i < 100000; ++i)
        text += (i ? ",{\"gameId\":" : "{\"gameId\":") + std::to_string(i) + "}";
    Prefs::SetString("PLAYER_BEHAVIOR_HISTORY", text + "]}");
    Learner learner;
    ASSERT_EQ(learner.GetGameHistory().size(), 50u);
    // 100000 - 50 = 99950 is the oldest id that remains.
    EXPECT_EQ(learner.GetGameHistory().front().gameId, 99950);
    EXPECT_EQ(learner.GetGameHistory().back().gameId, 99999);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "PLAYER_BEHAVIOR_HISTORY"));
    Finish(learner, true);
    // rfind with position 0 tests for a prefix only: the new match replaced the oldest record, so
    // the count is still 50.
    EXPECT_EQ(Prefs::GetString("PLAYER_BEHAVIOR_HISTORY").rfind("{\"gameCount\":50,", 0), 0u);

    // Shapes that are no wrapper still fail as a whole.
    for (const char* bad : {"{\"records\":{\"a\":{\"gameId\":1}}}", "{\"records\":[1]}",
                            "{\"records\":[{\"gameId\":\"x\"}]}", "[{\"gameId\":1}]"}) {
        world.Log().Clear();
        Prefs::SetString("PLAYER_BEHAVIOR_HISTORY", bad);
        Learner broken;
        EXPECT_TRUE(broken.GetGameHistory().empty()) << bad;
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "无法加载游戏历史")) << bad;
    }
}

TEST(PlayerBehaviorLearner, StoredCharacteristicsOutsideTheUnitRangeAreClamped) {
    struct Case {
        const char* stored;
        Learner::PlayerCharacteristics expected;
        bool warned;
    };
    // 1e300 and -1e39 do not fit in a float, yet they must end at 1 and 0 like other values out of
    // range. Members left out take 0.5, and the bounds 0 and 1 themselves raise no warning.
    const Case cases[] = {
        {"{\"aggressiveness\":-3,\"positionPreference\":1.5,\"clusteringTendency\":1e300,"
         "\"movementTendency\":0.25}",
         {0.f, 1.f, 1.f, 0.25f},
         true},
        {"{\"aggressiveness\":-1e39}", {0.f, 0.5f, 0.5f, 0.5f}, true},
        {"{\"aggressiveness\":1,\"movementTendency\":0}", {1.f, 0.5f, 0.5f, 0.f}, false},
    };
    for (const Case& c : cases) {
        // A new world for each case gives empty Prefs and an empty log, so the warning count
        // belongs to this case alone.
        TestWorld world;
        Prefs::SetString("PLAYER_BEHAVIOR_CHARACTERISTICS", c.stored);
        Learner learner;
        EXPECT_EQ(learner.GetCharacteristics(), c.expected) << c.stored;
        // One warning covers the whole text: the first case has three values out of range and
        // still logs once.
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), c.warned ? 1 : 0) << c.stored;
        if (c.warned) {
            EXPECT_TRUE(
                world.Log().Contains(engine::LogLevel::Warning, "PLAYER_BEHAVIOR_CHARACTERISTICS"));
        }
    }
}

}  // namespace
}  // namespace game
