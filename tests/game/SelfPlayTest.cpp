// Whole headless matches: the bot, the runner and the command.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ai/EasyAIStrategy.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/selfplay/SelfPlayCommand.h"
#include "match/selfplay/SelfPlayRunner.h"
#include "support/ScriptedStrategy.h"

using namespace game;

namespace {

TEST(SelfPlay, MatchesAgainstTheComputerEndWithoutHangs) {
    engine::LogCapture quiet;
    for (BoardSize size : {BoardSize::Size6x6, BoardSize::Size8x8}) {
        SelfPlayRunner::Config config;
        config.size = size;
        config.seed = 7;
        SelfPlayRunner runner(config);
        for (int i = 0; i < 3; ++i) {
            const SelfPlayRunner::Outcome outcome = runner.PlayMatch(i);
            SCOPED_TRACE(std::string(SelfPlayRunner::EndName(outcome.end)) + " " + outcome.detail);
            EXPECT_NE(outcome.end, SelfPlayRunner::End::Hang);
            EXPECT_GT(outcome.turns, Dimension(size) * Dimension(size) / 2 - 2);
            if (outcome.end == SelfPlayRunner::End::Removal) {
                EXPECT_NE(outcome.winner, Player::None);
            }
        }
    }
}

TEST(SelfPlay, TwoBotsPlayALocalMatchAndTheSameSeedRepeatsIt) {
    engine::LogCapture quiet;
    SelfPlayRunner::Config config;
    config.size = BoardSize::Size6x6;
    config.mode = GameMode::LocalVsLocal;
    config.seed = 11;
    // One runner at a time: the managers are single instances.
    const SelfPlayRunner::Outcome a = SelfPlayRunner(config).PlayMatch(0);
    EXPECT_NE(a.end, SelfPlayRunner::End::Hang) << a.detail;
    const SelfPlayRunner::Outcome b = SelfPlayRunner(config).PlayMatch(0);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_DOUBLE_EQ(a.virtualSeconds, b.virtualSeconds);
}

// Skipping the frames in which nothing is due plays the very matches that stepping every frame
// plays, in a fraction of the frames: against the computer of both levels and between two bots.
TEST(SelfPlay, SkippingIdleFramesPlaysTheSameMatches) {
    engine::LogCapture quiet;
    struct Case {
        GameMode mode;
        AIDifficulty difficulty;
        BoardSize size;
    };
    for (const Case& c : {Case{GameMode::LocalVsAI, AIDifficulty::Easy, BoardSize::Size8x8},
                          Case{GameMode::LocalVsAI, AIDifficulty::Hard, BoardSize::Size6x6},
                          Case{GameMode::LocalVsLocal, AIDifficulty::Easy, BoardSize::Size6x6}}) {
        SelfPlayRunner::Config config;
        config.mode = c.mode;
        config.difficulty = c.difficulty;
        config.size = c.size;
        config.seed = 31;
        // One world at a time: each runner plays its matches before the next is made.
        const auto play = [&config](bool skip) {
            config.skipIdleFrames = skip;
            SelfPlayRunner runner(config);
            std::vector<SelfPlayRunner::Outcome> outcomes;
            for (int i = 0; i < 4; ++i)
                outcomes.push_back(runner.PlayMatch(i));
            return outcomes;
        };
        const auto skipped = play(true);
        const auto stepped = play(false);
        for (int i = 0; i < 4; ++i) {
            const SelfPlayRunner::Outcome& a = skipped[i];
            const SelfPlayRunner::Outcome& b = stepped[i];
            SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " match " + std::to_string(i));
            EXPECT_EQ(a.end, b.end);
            EXPECT_EQ(a.winner, b.winner);
            EXPECT_EQ(a.turns, b.turns);
            EXPECT_EQ(a.blackRewards, b.blackRewards);
            EXPECT_EQ(a.whiteRewards, b.whiteRewards);
            // The two clocks round their sums of frame times apart: a turn clock can run out one
            // frame apart.
            EXPECT_NEAR(a.virtualSeconds, b.virtualSeconds, 0.5);
            EXPECT_LT(a.frames * 2, b.frames);
        }
    }
}

TEST(SelfPlay, CommandPrintsOneLinePerMatchAndASummary) {
    std::ostringstream out, err;
    const int status = RunSelfPlay({"--selfplay", "2", "--size", "6", "--seed", "3"}, out, err);
    EXPECT_EQ(status, 0) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].rfind("match=1 winner=", 0), 0u);
    EXPECT_NE(all[0].find(" turns="), std::string::npos);
    EXPECT_NE(all[0].find(" end="), std::string::npos);
    EXPECT_EQ(all[2].rfind("matches=2 black_wins=", 0), 0u);
    for (const char* key : {" white_wins=", " draws=0", " stalls=", " unfinished=", " hangs=0",
                            " removal_timeouts=", " seconds="}) {
        EXPECT_NE(all[2].find(key), std::string::npos) << key;
    }
}

TEST(SelfPlay, CommandRefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--selfplay"},
        {"--selfplay", "0"},
        {"--selfplay", "x"},
        {"--selfplay", " 2"},
        {"--selfplay", "+2"},
        {"--selfplay", "2 "},
        {"--selfplay", "1000001"},
        {"--selfplay", "2", "--size", "7"},
        {"--selfplay", "2", "--mode", "network"},
        {"--selfplay", "2", "--black", "medium"},
        {"--selfplay", "2", "--difficulty"},
        {"--selfplay", "2", "--seed", "-4"},
        {"--selfplay", "2", "--seed", "+4"},
        {"--selfplay", "2", "--seed", "18446744073709551616"},
        {"--selfplay", "2", "--frobnicate", "1"},
    };
    for (const auto& args : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(RunSelfPlay(args, out, err), 2) << args.back();
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find("usage: fangzhen --selfplay N"), std::string::npos);
    }
}

}  // namespace

namespace {

// A computer that never gives a usable answer except where the test allows one.
class StuckStrategy : public ScriptedStrategy {
public:
    bool placeWell = false;
    game::CellPos GetPlacementMove(game::Board board) override {
        if (!placeWell) return {0, 0};  // an occupied or a useless cell, forever
        for (int r = 0; r < board.Size(); ++r) {
            for (int c = 0; c < board.Size(); ++c) {
                if (board(r, c) == game::PieceType::Empty) return {r, c};
            }
        }
        return game::CellPos::None();
    }
};

TEST(SelfPlay, AComputerThatNeverActsIsReportedAsAHang) {
    engine::LogCapture quiet;
    SelfPlayRunner::Config config;
    config.size = BoardSize::Size6x6;
    config.computer = [](AIDifficulty) { return std::make_unique<StuckStrategy>(); };
    const SelfPlayRunner::Outcome outcome = SelfPlayRunner(config).PlayMatch(1);
    EXPECT_EQ(outcome.end, SelfPlayRunner::End::Hang);
    EXPECT_EQ(outcome.detail, "the computer's turn ran out in PlacingPieces");
}

// The easy opponent, except that it never names a stone to remove after a move reward.
class NoRemovalStrategy : public EasyAIStrategy {
public:
    std::vector<game::CellPos> GetPiecesToRemove(game::Board, int, bool) override { return {}; }
};

TEST(SelfPlay, RemovalRetriesEndedByTheClockAreCountedNotHangs) {
    engine::LogCapture quiet;
    SelfPlayRunner::Config config;
    config.size = BoardSize::Size6x6;
    config.computer = [](AIDifficulty) { return std::make_unique<NoRemovalStrategy>(); };
    int removalTimeouts = 0;
    SelfPlayRunner runner(config);
    for (int i = 0; i < 6; ++i) {
        const SelfPlayRunner::Outcome outcome = runner.PlayMatch(i);
        EXPECT_NE(outcome.end, SelfPlayRunner::End::Hang) << outcome.detail;
        removalTimeouts += outcome.removalTimeouts;
    }
    EXPECT_GT(removalTimeouts, 0);
}

}  // namespace

namespace {

// The player's store as the game would have it installed: it only counts what reaches it.
class WatchedStore : public engine::PrefsBackend {
public:
    explicit WatchedStore(int& commits) : commits(commits) {}
    std::optional<engine::PrefValue> Load(const std::string&) override { return std::nullopt; }
    bool Commit(const std::vector<Change>&, bool) override {
        ++commits;
        return true;
    }

private:
    int& commits;
};

}  // namespace

TEST(SelfPlay, TheCommandRecordsItsMatchesAwayFromThePlayersStore) {
    int commits = 0;
    engine::Prefs::SetBackend(std::make_unique<WatchedStore>(commits));
    std::ostringstream out, err;
    ASSERT_EQ(RunSelfPlay({"--selfplay", "1", "--size", "6", "--seed", "3"}, out, err), 0);
    EXPECT_EQ(commits, 0);
    // The matches were recorded, in a store of their own.
    EXPECT_TRUE(engine::Prefs::HasKey("GameStats_v2"));
    engine::Prefs::SetBackend(nullptr);
}
