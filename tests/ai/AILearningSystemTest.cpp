/*
 * Drives the learning system through whole matches and checks what it keeps: the history, the
 * weights, the stored keys and the log. The usual path is to set up a TestWorld, put values into
 * Prefs and only then construct the system, because construction already reads the saved records
 * and weights. StartNewGame, RecordAIMove and EndGame then add a record, and when the history
 * length reaches a multiple of 5 the recent matches adjust the weights. Log texts and the report
 * are compared literally, Chinese wording included, so new wording there must be matched here.
 */
#include "ai/AILearningSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::Prefs;
using Weights = AILearningSystem::WeightSet;

// Ends one match of the given result with the given placement scores of the computer.
void PlayMatch(AILearningSystem& learning, bool aiWon, std::initializer_list<int> placements = {}) {
    // The score stays 3 to 1 even for a loss, since wins are counted from the aiWon flag and not
    // from the scores. Without placements the record has no moves, so its placement average is 0.
    learning.StartNewGame("8x8", "Hard");
    for (int score : placements)
        learning.RecordAIMove("Placement", score);
    learning.EndGame(aiWon, 3, 1);
}

// Fills the store directly, as an earlier session would have left it. The id equals the key's
// index and even ids are wins, so a count of 3 gives two wins (0 and 2) and one loss (1). The
// records carry no moves.
void StoreRecords(int count) {
    for (int i = 0; i < count; ++i) {
        AILearningSystem::GameRecord record;
        record.gameId = i;
        record.aiWon = i % 2 == 0;
        record.boardSize = "6x6";
        record.difficulty = "Hard";
        Prefs::SetString("AI_GAME_HISTORY" + std::to_string(i), engine::ToJson(record));
    }
    // The loader takes the length of the stored list from this key, so tests can replace it
    // afterwards to make the same records unreadable.
    Prefs::SetInt("AI_GAME_COUNT", count);
}

TEST(AILearningSystem, FirstUseWritesTheDefaultWeights) {
    TestWorld world;
    AILearningSystem learning;
    EXPECT_TRUE(world.Log().Contains("[AI Learning] 首次使用，使用默认权重"));
    EXPECT_EQ(learning.GetCurrentWeights(), Weights{});
    const auto& stored = world.Prefs().Stored();
    // std::get<float> also checks the stored type: a weight saved as text or as an int would throw
    // here. The ASSERT before it keeps at() from throwing on a missing key and names that key
    // instead.
    for (const auto& [key, value] : std::map<std::string, float>{{"squareScore", 5000.f},
                                                                 {"lineScore", 4000.f},
                                                                 {"clusteringWeight", 200.f},
                                                                 {"threatScore", 1000.f},
                                                                 {"protectionWeight", 300.f},
                                                                 {"centerControlWeight", 100.f}}) {
        ASSERT_TRUE(stored.count("AI_WEIGHTS_" + key)) << key;
        EXPECT_EQ(std::get<float>(stored.at("AI_WEIGHTS_" + key)), value);
    }
    EXPECT_EQ(learning.GetLearningReport(), "暂无游戏记录");
}

// Only two of the six weights are stored. The missing line weight then reads as 0, not as its
// default of 4000.
TEST(AILearningSystem, SavedWeightsLoadAndMissingOnesReadAsZero) {
    TestWorld world;
    Prefs::SetFloat("AI_WEIGHTS_squareScore", 6200.f);
    Prefs::SetFloat("AI_WEIGHTS_threatScore", 900.f);
    AILearningSystem learning;
    EXPECT_TRUE(world.Log().Contains("[AI Learning] 已加载保存的权重"));
    EXPECT_EQ(learning.GetCurrentWeights().squareScore, 6200.f);
    EXPECT_EQ(learning.GetCurrentWeights().threatScore, 900.f);
    EXPECT_EQ(learning.GetCurrentWeights().lineScore, 0.f);
}

TEST(AILearningSystem, RecordsAndSavesEachEndedMatch) {
    TestWorld world;
    AILearningSystem learning;
    learning.RecordAIMove("Placement", 5);  // no open record: ignored
    learning.EndGame(true, 1, 1);           // likewise
    EXPECT_TRUE(learning.GetGameHistory().empty());

    learning.StartNewGame("6x6", "Easy");
    learning.StartNewGame("8x8", "Hard");  // drops the first, never ended
    learning.RecordAIMove("Placement", 120);
    learning.RecordAIMove("Removal", -40);
    learning.EndGame(false, 2, 5);
    ASSERT_EQ(learning.GetGameHistory().size(), 1u);
    EXPECT_FALSE(learning.GetCurrentGame());
    const auto& record = learning.GetGameHistory()[0];
    // The id is 1 although a match was started before this one, so a dropped match uses up no id.
    EXPECT_EQ(record.gameId, 1);
    EXPECT_EQ(record.totalMoves, 2);
    EXPECT_EQ(record.aiMoves[1].moveNumber, 1);
    // The exact comparison needs a clock that reads the same here as when the record was stamped.
    EXPECT_EQ(record.timestamp, engine::Calendar::Now().Ticks());
    EXPECT_EQ(Prefs::GetInt("AI_GAME_COUNT"), 1);
    // The key counts list positions from 0 while gameId starts at 1. The literal text pins the
    // names and the order of the fields, so renaming a field breaks this test before it breaks the
    // reading of stored histories.
    EXPECT_EQ(Prefs::GetString("AI_GAME_HISTORY0"),
              "{\"gameId\":1,\"timestamp\":" + std::to_string(record.timestamp) +
                  ",\"aiWon\":false,\"aiScore\":2,\"playerScore\":5,\"totalMoves\":2,\"aiMoves\":["
                  "{\"moveNumber\":0,\"moveType\":\"Placement\",\"evaluationScore\":120,"
                  "\"resultedInVictory\":false,\"boardState\":0},"
                  "{\"moveNumber\":1,\"moveType\":\"Removal\",\"evaluationScore\":-40,"
                  "\"resultedInVictory\":false,\"boardState\":0}],"
                  "\"boardSize\":\"8x8\",\"difficulty\":\"Hard\"}");

    // A new instance reads the record back.
    AILearningSystem reloaded;
    ASSERT_EQ(reloaded.GetGameHistory().size(), 1u);
    EXPECT_EQ(reloaded.GetGameHistory()[0].aiMoves[0].evaluationScore, 120);
}

// Learning runs whenever the whole history, loaded records included, reaches a multiple of 5.
TEST(AILearningSystem, LearnsOnEveryFifthRecordCountingLoadedOnes) {
    TestWorld world;
    StoreRecords(3);
    AILearningSystem learning;
    ASSERT_EQ(learning.GetGameHistory().size(), 3u);
    PlayMatch(learning, true);
    EXPECT_FALSE(world.Log().Contains("学习完成"));
    // This is the fifth record. Stored ids 0 and 2 and the match just won make 3 wins; id 1 and
    // this loss make 2 losses.
    PlayMatch(learning, false);
    // Two wins among the stored three (0 and 2), neither new match nor the loss adds one.
    EXPECT_TRUE(world.Log().Contains(
        "[AI Learning] 学习完成！最近 5 盘游戏：胜 3 盘，负 2 盘。权重已更新。"));
    // No move records: no weight changes, but they are saved again and the adjustment logged.
    EXPECT_EQ(learning.GetCurrentWeights(), Weights{});
    EXPECT_TRUE(
        world.Log().Contains("[AI Learning] 权重调整：squareScore=5000, clusteringWeight=200.0"));
    // The earlier learning message would otherwise satisfy or spoil the checks that follow.
    world.Log().Clear();
    for (int i = 0; i < 4; ++i)
        PlayMatch(learning, true);
    EXPECT_FALSE(world.Log().Contains("学习完成"));
    PlayMatch(learning, true);
    // The 10 is the length of the whole history, but the tally covers the last five matches only:
    // 5 wins and 0 losses, although the ten records together hold 8 wins and 2 losses.
    EXPECT_TRUE(world.Log().Contains("最近 10 盘游戏：胜 5 盘，负 0 盘。"));
}

// The averages go in as placement_avg_eval of won and lost matches. The last two fields are the
// weights expected after one adjustment that starts from the defaults 5000 and 200.
struct Adjustment {
    const char* name;
    float winAverage, lossAverage;
    float squareScore, clusteringWeight;
};

// When wins average above losses, both weights are multiplied by win / (loss + 1) * 0.02 + 1, held
// between 0.85 and 1.15. The added 1 keeps a loss average of 0 from dividing by zero and turns 199
// into the 200 of the second case. When wins average below losses, only the square weight drops,
// by 2 %: 5000 to 4900.
TEST(AILearningSystem, AdjustsSquareAndClusteringWithinTheLimits) {
    const Adjustment cases[] = {
        // 900 / 1 * 0.02 + 1 = 19, limited to 1.15.
        {"upper limit", 900.f, 0.f, 5750.f, 230.f},
        // 300 / 200 * 0.02 + 1 = 1.03.
        {"inside the limits", 300.f, 199.f, 5150.f, 206.f},
        // A negative loss average: 100 / -2 * 0.02 + 1 = 0, limited to 0.85.
        {"lower limit", 100.f, -3.f, 4250.f, 170.f},
        {"win below loss", 50.f, 80.f, 4900.f, 200.f},
        {"no win average", 0.f, 0.f, 5000.f, 200.f},
    };
    for (const Adjustment& c : cases) {
        // A new world and system for each case make it start from the default weights; otherwise
        // the saved result of the case before would be loaded and multiplied again.
        TestWorld world;
        AILearningSystem learning;
        learning.AdjustWeights({{"placement_avg_eval", c.winAverage}},
                               {{"placement_avg_eval", c.lossAverage}});
        EXPECT_FLOAT_EQ(learning.GetCurrentWeights().squareScore, c.squareScore) << c.name;
        EXPECT_FLOAT_EQ(learning.GetCurrentWeights().clusteringWeight, c.clusteringWeight)
            << c.name;
        EXPECT_EQ(learning.GetCurrentWeights().lineScore, 4000.f) << c.name;
    }
}

// The fifth match triggers the learning. Wins average 900 and the loss without moves averages 0,
// so the factor 900 / 1 * 0.02 + 1 = 19 is cut to 1.15: 5000 becomes 5750 and 200 becomes 230.
// Reading Prefs as well shows that learning saves its result.
TEST(AILearningSystem, LearningFromRecordedMovesReachesTheUpperLimit) {
    TestWorld world;
    AILearningSystem learning;
    for (int i = 0; i < 4; ++i)
        PlayMatch(learning, true, {900, 900});
    PlayMatch(learning, false, {});
    EXPECT_FLOAT_EQ(learning.GetCurrentWeights().squareScore, 5750.f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AI_WEIGHTS_squareScore"), 5750.f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AI_WEIGHTS_clusteringWeight"), 230.f);
}

// Spelling in capitals joins the same kind, so placements average (100 + 300) / 2 = 200. Marking
// adds no entry, and removal keeps its entries with 0 although none was recorded, so callers can
// look them up without a check.
TEST(AILearningSystem, AnalyzeMovesCountsKindsInAnyCase) {
    const auto stats = AILearningSystem::AnalyzeMoves({{0, "Placement", 100, false, 0},
                                                       {1, "PLACEMENT", 300, false, 0},
                                                       {2, "movement", -50, false, 0},
                                                       {3, "Marking", 999, false, 0}});
    EXPECT_EQ(stats.size(), 6u);
    EXPECT_EQ(stats.at("placement_count"), 2.f);
    EXPECT_EQ(stats.at("placement_avg_eval"), 200.f);
    EXPECT_EQ(stats.at("movement_avg_eval"), -50.f);
    EXPECT_EQ(stats.at("removal_count"), 0.f);
    EXPECT_EQ(stats.at("removal_avg_eval"), 0.f);
}

// Loading keeps a small weight as it is; the lower bound of 1 is applied by AdjustWeights, even
// with empty statistics that scale nothing.
TEST(AILearningSystem, WeightsBelowOneAreRaisedAtTheNextAdjustment) {
    TestWorld world;
    Prefs::SetFloat("AI_WEIGHTS_squareScore", 0.5f);
    AILearningSystem learning;
    EXPECT_EQ(learning.GetCurrentWeights().squareScore, 0.5f);
    learning.AdjustWeights({}, {});
    EXPECT_EQ(learning.GetCurrentWeights().squareScore, 1.f);
    EXPECT_EQ(learning.GetCurrentWeights().centerControlWeight, 1.f);  // was missing: 0
}

// Of 150 records, indices 50 to 149 are read. One of these hundred is deleted and one does not
// parse, which leaves 98; the others keep their order and their ids.
TEST(AILearningSystem, StartUpReadsTheLastHundredRecords) {
    TestWorld world;
    StoreRecords(150);
    Prefs::DeleteKey("AI_GAME_HISTORY120");  // a missing record is skipped
    Prefs::SetString("AI_GAME_HISTORY121", "not json");
    AILearningSystem learning;
    ASSERT_EQ(learning.GetGameHistory().size(), 98u);
    EXPECT_EQ(learning.GetGameHistory().front().gameId, 50);
    EXPECT_EQ(learning.GetGameHistory().back().gameId, 149);

    // Saving renumbers from list positions; older keys stay.
    PlayMatch(learning, true);
    EXPECT_EQ(Prefs::GetInt("AI_GAME_COUNT"), 99);
    // The new match is entry 99 of the list and goes to key 98, which held a 6x6 record until now.
    // Finding 8x8 there shows that the old text was replaced. Key 149 lies beyond the new count
    // and is left alone.
    EXPECT_NE(Prefs::GetString("AI_GAME_HISTORY98").find("\"boardSize\":\"8x8\""),
              std::string::npos);
    EXPECT_TRUE(Prefs::HasKey("AI_GAME_HISTORY149"));
}

// Records already stored are not written again, but a stored text that someone else changed or
// deleted is written back: the store ends as if the whole window were written every time.
TEST(AILearningSystem, EachSaveLeavesTheWholeWindowStored) {
    TestWorld world;
    AILearningSystem learning;
    // The placement score i gives each record its own text, so a record written back under the
    // wrong key would be noticed.
    for (int i = 0; i < 3; ++i)
        PlayMatch(learning, i % 2 == 0, {i});
    Prefs::SetString("AI_GAME_HISTORY0", "changed");
    Prefs::DeleteKey("AI_GAME_HISTORY1");
    PlayMatch(learning, true);
    ASSERT_EQ(learning.GetGameHistory().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Prefs::GetString("AI_GAME_HISTORY" + std::to_string(i)),
                  engine::ToJson(learning.GetGameHistory()[i]))
            << i;
    }
}

// Stored counts and weights from a damaged or foreign store: a negative count reads as none, a
// weight that is no finite number takes its default, one beyond the range is clamped; each
// with one warning naming its key.
TEST(AILearningSystem, StoredValuesOutOfRangeAreReadSafely) {
    // INT_MIN is tried because subtracting the window size from it would overflow an int. The
    // three valid records are stored first, so the empty report can only come from the count.
    for (int count : {INT_MIN, -1}) {
        TestWorld world;
        StoreRecords(3);
        Prefs::SetInt("AI_GAME_COUNT", count);
        AILearningSystem learning;
        EXPECT_EQ(learning.GetLearningReport(), "暂无游戏记录") << count;
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 1) << count;
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "AI_GAME_COUNT"));
    }

    TestWorld world;
    Prefs::SetFloat("AI_WEIGHTS_squareScore", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("AI_WEIGHTS_lineScore", std::numeric_limits<float>::quiet_NaN());
    // Finite, but a single adjustment by 1.15 would give 3.45e38, above the largest float of about
    // 3.4e38. The cap of 1.0e9 leaves room for such growth.
    Prefs::SetFloat("AI_WEIGHTS_clusteringWeight", 3.0e38f);
    Prefs::SetString("AI_WEIGHTS_threatScore", "high");
    Prefs::SetFloat("AI_WEIGHTS_protectionWeight", -2.0e30f);
    Prefs::SetFloat("AI_WEIGHTS_centerControlWeight", 0.5f);  // kept: raised at adjustment
    AILearningSystem learning;
    const Weights& w = learning.GetCurrentWeights();
    EXPECT_EQ(w.squareScore, 5000.f);
    EXPECT_EQ(w.lineScore, 4000.f);
    EXPECT_EQ(w.clusteringWeight, 1.0e9f);
    EXPECT_EQ(w.threatScore, 1000.f);
    EXPECT_EQ(w.protectionWeight, -1.0e9f);
    EXPECT_EQ(w.centerControlWeight, 0.5f);
    // Infinity, NaN, the text, and the two values beyond the range give one warning each. The 0.5
    // is unusual but within the range and gives none.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 5);
    for (const char* key :
         {"AI_WEIGHTS_squareScore", "AI_WEIGHTS_lineScore", "AI_WEIGHTS_clusteringWeight",
          "AI_WEIGHTS_threatScore", "AI_WEIGHTS_protectionWeight"})
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, key)) << key;
    // Learning from the clamped values stays finite.
    for (int i = 0; i < 5; ++i)
        PlayMatch(learning, true, {900});
    EXPECT_TRUE(std::isfinite(learning.GetCurrentWeights().clusteringWeight));
}

// One win in three matches is 33.3%, although PlayMatch gives all three the score 3 to 1.
TEST(AILearningSystem, ReportAndReset) {
    TestWorld world;
    AILearningSystem learning;
    PlayMatch(learning, true);
    PlayMatch(learning, false);
    PlayMatch(learning, false);
    EXPECT_EQ(learning.GetLearningReport(),
              "AI 学习报告：\n"
              "  总游戏数：3\n"
              "  胜利场数：1\n"
              "  胜率：33.3%\n"
              "  当前权重：\n"
              "    - squareScore: 5000\n"
              "    - clusteringWeight: 200.0\n"
              "    - threatScore: 1000");
    // Moves the weights away from the defaults first (5000 to 5750), so that the reset has
    // something to undo. The reset must reach the store too, or the next start would load the
    // adjusted values.
    learning.AdjustWeights({{"placement_avg_eval", 900.f}}, {});
    learning.ResetWeights();
    EXPECT_EQ(learning.GetCurrentWeights(), Weights{});
    EXPECT_EQ(Prefs::GetFloat("AI_WEIGHTS_squareScore"), 5000.f);
    EXPECT_TRUE(world.Log().Contains("[AI Learning] 权重已重置为默认值"));
}

}  // namespace
}  // namespace game
