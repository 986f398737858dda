// Continuing unfinished matches: every record written during whole self-play matches restores
// into a fresh match scene and gives the same record back; a restored match decides as the
// original would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRules.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/GameManager.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordStore.h"
#include "match/selfplay/MatchScene.h"
#include "match/selfplay/SelfPlayRunner.h"

using namespace game;

namespace {

struct Kind {
    BoardSize size;
    GameMode mode;
    AIDifficulty difficulty;
};

std::vector<std::string> RecordsOfSelfPlay(const Kind& kind, int matches) {
    std::vector<std::string> records;
    SelfPlayRunner::Config config;
    config.size = kind.size;
    config.mode = kind.mode;
    config.difficulty = kind.difficulty;
    config.seed = 40 + static_cast<int>(kind.size) * 7 + static_cast<int>(kind.difficulty);
    config.onResumeRecord = [&](const std::string& text) { records.push_back(text); };
    SelfPlayRunner runner(config);
    for (int i = 0; i < matches; ++i)
        runner.PlayMatch(i);
    return records;
}

TEST(ResumeRoundTrip, EveryRecordOfSelfPlayRestoresIntoAFreshSceneAndSavesBackByteForByte) {
    engine::LogCapture quiet;
    const Kind kinds[] = {
        {BoardSize::Size6x6, GameMode::LocalVsAI, AIDifficulty::Easy},
        {BoardSize::Size8x8, GameMode::LocalVsAI, AIDifficulty::Easy},
        {BoardSize::Size6x6, GameMode::LocalVsAI, AIDifficulty::Hard},
        {BoardSize::Size8x8, GameMode::LocalVsAI, AIDifficulty::Hard},
        {BoardSize::Size6x6, GameMode::LocalVsLocal, AIDifficulty::Easy},
        {BoardSize::Size8x8, GameMode::LocalVsLocal, AIDifficulty::Hard},
    };
    std::size_t total = 0;
    for (const Kind& kind : kinds) {
        const std::vector<std::string> records = RecordsOfSelfPlay(kind, 2);
        ASSERT_GT(records.size(), 50u);
        engine::World world;
        MatchScene scene(world);
        GameManager& game = scene.Game();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto record = engine::FromJson<ResumeRecord>(records[i]);
            ASSERT_TRUE(record) << i;
            std::string problem;
            ASSERT_TRUE(game.ResumeMatch(*record, &problem)) << i << ": " << problem;
            ASSERT_EQ(engine::ToJson(game.TakeResumeRecord()), records[i]) << "record " << i;
        }
        total += records.size();
        game.ExitToMenu();
    }
    EXPECT_GT(total, 2000u);
}

// The computer to act in a placing or moving turn, with no pause running.
bool ComputerToDecide(const ResumeRecord& r) {
    return r.hasStrategy && r.rules.currentPlayer == r.aiPlayer &&
           r.pendingWait == ResumeWait::None &&
           (r.state == GameState::PlacingPieces || r.state == GameState::MovingPieces);
}

// Steps a restored match until its board differs from the record's; the board then.
std::vector<int> NextBoard(engine::World& world, GameManager& game, const ResumeRecord& record) {
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(0.05f);
        const GameRulesSnapshot now = game.GetGameRules()->TakeSnapshot();
        if (now.cells != record.rules.cells) return now.cells;
    }
    return {};
}

TEST(ResumeRoundTrip, TheRestoredHardComputerMakesTheDecisionTheOriginalMade) {
    engine::LogCapture quiet;
    for (BoardSize size : {BoardSize::Size6x6, BoardSize::Size8x8}) {
        const std::vector<std::string> texts =
            RecordsOfSelfPlay({size, GameMode::LocalVsAI, AIDifficulty::Hard}, 1);
        std::vector<ResumeRecord> records;
        for (const std::string& text : texts)
            records.push_back(*engine::FromJson<ResumeRecord>(text));
        engine::World world;
        MatchScene scene(world);
        int compared = 0;
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            if (!ComputerToDecide(records[i])) continue;
            std::size_t next = i + 1;
            while (next < records.size() && records[next].rules.cells == records[i].rules.cells)
                ++next;
            if (next == records.size()) break;
            ASSERT_TRUE(scene.Game().ResumeMatch(records[i]));
            EXPECT_EQ(NextBoard(world, scene.Game(), records[i]), records[next].rules.cells)
                << "record " << i;
            ++compared;
        }
        EXPECT_GT(compared, 20);
        scene.Game().ExitToMenu();
    }
}

TEST(ResumeRoundTrip, WithTheSharedRandomSourceSeededAlikeTwoRestoresPlayOnToTheSameEnd) {
    engine::LogCapture quiet;
    const std::vector<std::string> texts =
        RecordsOfSelfPlay({BoardSize::Size6x6, GameMode::LocalVsAI, AIDifficulty::Easy}, 1);
    engine::World world;
    MatchScene scene(world);
    GameManager& game = scene.Game();
    // A sample through the match; each plays on with nobody tapping for the human, so turns
    // pass by the clock, to the same position and clocks.
    for (std::size_t i = 0; i < texts.size(); i += texts.size() / 6) {
        const auto record = engine::FromJson<ResumeRecord>(texts[i]);
        std::string ends[2];
        for (std::string& end : ends) {
            ASSERT_TRUE(game.ResumeMatch(*record));
            engine::Random::Seed(1234 + i);

            for (int frame = 0; frame < 1200 && game.GetCurrentState() != GameState::GameOver;
                 ++frame)
                world.Step(0.05f);
            end = engine::ToJson(game.TakeResumeRecord());
        }
        EXPECT_EQ(ends[0], ends[1]) << "record " << i;
        EXPECT_NE(ends[0], texts[i]) << "record " << i << " did not play on";
    }
    game.ExitToMenu();
}

}  // namespace
