// Taps while the computer holds the turn, in every frame of its turn and in each phase: none may
// act, and no frame passes in which the turn is nobody's. A new phase or a new kind of computer
// step gets a row in the table.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>

#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"
#include "support/ScriptedStrategy.h"

using namespace game;

namespace {

// One row of the table. A failed ASSERT in setUp leaves just that function, so the test has to
// look for a fatal failure before it goes on.
struct ComputerStep {
    const char* name;
    // Brings the match to the computer's turn and queues its answers.
    std::function<void(MatchHarness&)> setUp;
    // What the computer's turn has done once the human is to act again.
    std::function<void(MatchHarness&)> check;
};

// Everything a tap could change.
std::string Snapshot(const MatchHarness& h) {
    // Joins the board, marks, selection, state, player, open removals and message into one string,
    // so one comparison covers them. A marked stone at (2,0) reads "m20". As the message is part
    // of it, a tap that merely brings up a refusal text counts as a change.
    std::ostringstream out;
    for (const std::string& row : h.BoardRows())
        out << row << '/';
    for (const CellPos& p : h.Game().GetAllMarkedPieces())
        out << 'm' << p.x << p.y;
    const CellPos selected = h.Game().GetSelectedPiecePosition();
    out << " s" << selected.x << selected.y << " state" << static_cast<int>(h.State()) << " p"
        << static_cast<int>(h.Current()) << " r" << h.Game().GetPiecesToRemoveCount() << " '"
        << h.Message() << "'";
    return out.str();
}

int Marks(const MatchHarness& h) { return static_cast<int>(h.Game().GetAllMarkedPieces().size()); }

// Just (5,5) is free. Black's tap there fills the board and opens the transition with the
// computer's removal.
const std::vector<std::string> kFullButOne = {"BWBWBW", "WBWBWB", "BWBWBW",
                                              "WBWBWB", "BWBWBW", "WBWBW."};

// The tests take their names from the letters and digits of the first column, so two rows must not
// differ by spaces or punctuation alone.
const ComputerStep kSteps[] = {
    {"a plain placement",
     [](MatchHarness& h) {
         h.PressStart();
         // Queued before the tap, because the tap starts the computer's turn.
         h.Scripted()->placements = {{3, 3}};
         ASSERT_TRUE(h.Tap(0, 0));
     },
     [](MatchHarness& h) { EXPECT_EQ(h.BoardRows()[3], "...W.."); }},
    {"a rewarded placement and its marks",
     [](MatchHarness& h) {
         h.Game().SetPlayerFirstTurn(false);
         h.PressStart();
         // Completing the top row at (0,5) earns three marks, and Black has exactly three stones.
         h.LoadBoard({"WWWWW.", "......", "B.B.B.", "......", "......", "......"});
         h.Scripted()->placements = {{0, 5}};
         h.Scripted()->marks = {{{2, 0}, {2, 2}, {2, 4}}};
     },
     [](MatchHarness& h) {
         EXPECT_EQ(Marks(h), 3);
         EXPECT_EQ(h.State(), GameState::PlacingPieces);
     }},
    {"a short marking proposal completed from the board",
     [](MatchHarness& h) {
         h.Game().SetPlayerFirstTurn(false);
         h.PressStart();
         h.LoadBoard({"WWWWW.", "......", "B.B.B.", "......", "......", "......"});
         h.Scripted()->placements = {{0, 5}};
         // One mark of three is proposed; the other two have to come from the board while taps go
         // on.
         h.Scripted()->marks = {{{2, 4}}};
     },
     [](MatchHarness& h) { EXPECT_EQ(Marks(h), 3); }},
    {"a void placing reward",
     [](MatchHarness& h) {
         h.Game().SetPlayerFirstTurn(false);
         h.PressStart();
         // Black's four stones form a protected square, so the completed row earns nothing and
         // Black is simply asked to place next.
         h.LoadBoard({"WWWWW.", "......", "BB....", "BB....", "......", "......"});
         h.Scripted()->placements = {{0, 5}};
     },
     [](MatchHarness& h) {
         EXPECT_EQ(h.State(), GameState::PlacingPieces);
         EXPECT_EQ(h.Message(), "黑方放置棋子");
     }},
    {"the first removal of the transition",
     [](MatchHarness& h) {
         h.PressStart();
         h.LoadBoard(kFullButOne);
         h.Scripted()->transitionRemovals = {{0, 0}};
         ASSERT_TRUE(h.Tap(5, 5));
     },
     [](MatchHarness& h) {
         EXPECT_EQ(h.BoardRows()[0], ".WBWBW");
         EXPECT_EQ(h.State(), GameState::TransitionPhase);
     }},
    {"a plain move",
     [](MatchHarness& h) {
         h.PlayIntoMovingPhase();
         h.Scripted()->moves = {{{1, 0}, {0, 0}}};
         ASSERT_TRUE(h.Tap(1, 1));
         ASSERT_TRUE(h.Tap(0, 1));
     },
     [](MatchHarness& h) {
         EXPECT_EQ(h.BoardRows()[0], "WBBWBW");
         EXPECT_EQ(h.BoardRows()[1], "..WBWB");
     }},
    {"a rewarded move and a removal asked for twice",
     [](MatchHarness& h) {
         h.PlayIntoMovingPhase();
         h.LoadBoard({"WWWWW.", ".....W", "B.B.B.", ".B.B..", "B.B.B.", "......"});
         h.Scripted()->moves = {{{1, 5}, {0, 5}}};
         // The first answer covers one of three removals, so the turn runs through a second
         // thinking time. Row 2 is empty once both answers are carried out.
         h.Scripted()->removals = {{{2, 0}}, {{2, 2}, {2, 4}}};
         h.SetCurrent(Player::White);
     },
     [](MatchHarness& h) {
         EXPECT_EQ(h.BoardRows()[2], "......");
         EXPECT_EQ(h.State(), GameState::MovingPieces);
     }},
    {"a void move reward",
     [](MatchHarness& h) {
         h.PlayIntoMovingPhase();
         h.LoadBoard({"......", ".WW...", ".W....", "..W...", "BB....", "BB...."});
         h.Scripted()->moves = {{{3, 2}, {2, 2}}};
         h.SetCurrent(Player::White);
     },
     [](MatchHarness& h) { EXPECT_EQ(h.Message(), "黑方移动棋子"); }},
    {"a blocked computer's exchange of removals",
     [](MatchHarness& h) {
         h.PlayIntoMovingPhase();
         // White's single stone in the corner is shut in by (0,1) and (1,0). The computer removes
         // (0,1), and the transition stays open for Black's removal in exchange.
         h.LoadBoard({"WB....", "B.....", "......", "...B..", "......", "......"});
         h.Scripted()->transitionRemovals = {{0, 1}};
         h.SetCurrent(Player::White);
     },
     [](MatchHarness& h) {
         EXPECT_EQ(h.BoardRows()[0], "W.....");
         EXPECT_EQ(h.State(), GameState::TransitionPhase);
     }},
};

class ComputerTurnTaps : public ::testing::TestWithParam<ComputerStep> {};

TEST_P(ComputerTurnTaps, ChangeNothingAndTheTurnIsNeverNobodys) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.UseScriptedStrategy();
    GetParam().setUp(h);
    if (HasFatalFailure()) return;
    int tappedFrames = 0;
    int framesWithoutAStep = 0;
    bool stepped = false;
    // Runs the turn frame by frame at 60 frames a second, for at most 8 seconds. It stops early
    // once Black is to act and no computer step is in progress, but not before one frame has run.
    for (double t = 0; t < 8.0; t += 1.0 / 60.0) {
        const bool computersTurn = h.Current() == Player::White;
        if (!computersTurn && stepped && !h.Game().IsProcessingAITurn()) break;
        if (computersTurn) {
            // Either a computer step or the pause of a void reward owns the turn.
            if (stepped && !h.Game().IsProcessingAITurn() && !h.Game().IsVoidRewardPause())
                ++framesWithoutAStep;
            // Taken anew in each frame, because the computer's own steps change the match between
            // frames; just the taps within one frame must change nothing.
            const std::string before = Snapshot(h);
            for (const CellPos& cell : h.TappableCells())
                h.Tap(cell.x, cell.y);
            ASSERT_EQ(Snapshot(h), before) << "a tap acted " << t << " s into the computer's turn";
            ++tappedFrames;
        }
        h.Step();
        stepped = true;
    }
    // The loop also ends when its 8 seconds are used up, and this tells the two endings apart.
    ASSERT_EQ(h.Current(), Player::Black) << "the computer's turn did not end";
    EXPECT_EQ(framesWithoutAStep, 0);
    // More than 30 frames is over half a second of tapping. Without it, a turn that passed almost
    // at once would succeed with hardly a tap tried.
    EXPECT_GT(tappedFrames, 30);
    GetParam().check(h);
}

INSTANTIATE_TEST_SUITE_P(EachComputerStep, ComputerTurnTaps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces or apostrophes in a parameter
                             // name, so "a plain move" becomes "aplainmove".
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
