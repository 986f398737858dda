// Continuing unfinished matches: every record written during whole self-play matches restores
// into a fresh match scene and gives the same record back; a restored match decides as the
// original would.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "match/HandOverKeys.h"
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

// After resuming in each phase the hand-over keys are the record's, whatever the store held
// before, and the turn clock runs on from where it stood: the turn passes when the record's time
// left is used up, not a whole turn later, and what follows is what the keys call for.
TEST(ResumeRoundTrip, HandOverKeysAndTurnClockAfterResumingInEachPhase) {
    engine::LogCapture quiet;
    // Two players and nobody tapping: only the clock moves the match on.
    std::vector<ResumeRecord> records;
    for (BoardSize size : {BoardSize::Size6x6, BoardSize::Size8x8})
        for (const std::string& text :
             RecordsOfSelfPlay({size, GameMode::LocalVsLocal, AIDifficulty::Easy}, 2))
            records.push_back(*engine::FromJson<ResumeRecord>(text));
    const struct {
        GameState state;
        bool enterTransition;  // a marking whose placement filled the board: via the transition
        GameState afterTimeout;
    } phases[] = {
        {GameState::PlacingPieces, false, GameState::PlacingPieces},
        {GameState::Marking, false, GameState::PlacingPieces},
        {GameState::Marking, true, GameState::MovingPieces},
        {GameState::TransitionPhase, false, GameState::TransitionPhase},
        {GameState::MovingPieces, false, GameState::MovingPieces},
        {GameState::RemovingAfterMove, false, GameState::MovingPieces},
    };
    engine::World world;
    MatchScene scene(world);
    GameManager& game = scene.Game();
    const char* keys[] = {HandOverKeys::SHOULD_ENTER_TRANSITION, HandOverKeys::LAST_MOVE_PLAYER,
                          HandOverKeys::INITIAL_MARK_TARGET, HandOverKeys::INITIAL_REMOVE_TARGET};
    for (const auto& phase : phases) {
        SCOPED_TRACE(std::string(ToString(phase.state)) +
                     (phase.enterTransition ? " into transition" : ""));
        const ResumeRecord* found = nullptr;
        for (const ResumeRecord& r : records) {
            if (r.state == phase.state && r.pendingWait == ResumeWait::None && r.isTurnTiming &&
                (r.shouldEnterTransition != 0) == phase.enterTransition) {
                found = &r;
                break;
            }
        }
        ASSERT_NE(found, nullptr) << "no such record in self-play";
        // Self-play acts at once; a player who thought for a while left this much of the turn.
        ResumeRecord record = *found;
        record.currentTurnTime = record.turnDuration / 3;
        const int values[] = {record.shouldEnterTransition, record.lastMovePlayer,
                              record.initialMarkTarget, record.initialRemoveTarget};
        // What an earlier match left behind, unlike the record.
        for (int i = 0; i < 4; ++i)
            engine::Prefs::SetInt(keys[i], values[i] == 0 ? 2 : 0);

        ASSERT_TRUE(game.ResumeMatch(record));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(engine::Prefs::GetInt(keys[i], 0), values[i]) << keys[i];
        EXPECT_FLOAT_EQ(game.GetCurrentTurnTime(), record.currentTurnTime);

        bool timedOut = false;
        std::vector<GameState> then;  // the states after the timeout
        const auto timeouts = game.OnTurnTimedOut.Subscribe([&](Player, GameState state) {
            timedOut = true;
            EXPECT_EQ(state, record.state);
        });
        const auto states = game.OnGameStateChanged.Subscribe([&](GameState state) {
            if (timedOut) then.push_back(state);
        });
        const float frame = 0.05f;
        float elapsed = 0;
        while (!timedOut && elapsed < record.turnDuration + 1) {
            world.Step(frame);
            elapsed += frame;
        }
        EXPECT_TRUE(timedOut);
        EXPECT_NEAR(elapsed, record.currentTurnTime, 2 * frame);
        // Past the pauses that follow (at most 1.5 s each).
        for (int step = 0; step < 80; ++step)
            world.Step(frame);
        game.OnTurnTimedOut.Unsubscribe(timeouts);
        game.OnGameStateChanged.Unsubscribe(states);
        EXPECT_EQ(game.GetCurrentState(), phase.afterTimeout);
        if (phase.state != GameState::TransitionPhase) {
            EXPECT_EQ(std::count(then.begin(), then.end(), GameState::TransitionPhase) > 0,
                      phase.enterTransition);
        }
    }
    game.ExitToMenu();
}

}  // namespace
