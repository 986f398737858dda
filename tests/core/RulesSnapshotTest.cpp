/*
 * Checks that a snapshot holds enough to carry on a match. Random matches are played on the
 * engine; a position is taken as a snapshot, sent through JSON and restored into a second engine,
 * and then both engines make the same next step and must still agree. Two more tests check that
 * restoring is silent and that a snapshot breaking a rule is refused with a reason, leaving the
 * target as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/GameRules.h"
#include "core/GameRulesSnapshot.h"
#include "engine/Json.h"
#include "engine/Rng.h"

using namespace game;

namespace {

// One random legal step of a whole match on the engine alone: placements (rewards closed at
// once), the phase change on a full board, then moves with their rewards closed by a removal.
bool RandomStep(GameRules& rules, engine::Rng& rng) {
    const GameState state = rules.GetCurrentGameState();
    // An open reward is settled before anything else. Marking is closed without marking a stone;
    // RemovingAfterMove first takes one.
    if (state == GameState::Marking || state == GameState::RemovingAfterMove) {
        if (state == GameState::RemovingAfterMove) {
            const PieceType opponent = PieceOf(Opponent(rules.GetCurrentPlayer()));
            for (int r = 0; r < rules.GetBoardSize(); ++r) {
                for (int c = 0; c < rules.GetBoardSize(); ++c) {
                    // Takes the first unprotected opposing stone in row order. If there is none,
                    // nothing is removed and the reward is closed all the same.
                    if (rules.GetBoardState()(r, c) == opponent && !rules.IsPieceProtected(r, c)) {
                        rules.RemovePiece(r, c);
                        // Ends both loops, so one stone goes at most: on a board of 6 both
                        // counters become 6, and neither loop condition holds after the increment.
                        r = c = rules.GetBoardSize();
                    }
                }
            }
        }
        rules.CompleteRewardAction(RewardType::Line);
        return true;
    }
    // A reward that filled the board closes into the transition, as the match controller does.
    if (state == GameState::TransitionPhase || (rules.IsPlacingPhase() && rules.IsBoardFull())) {
        rules.TransitionToNextPhase(GameState::MovingPieces);
        return true;
    }
    if (rules.IsPlacingPhase()) {
        // The full board was dealt with above, so a free cell is left to draw from.
        const std::vector<CellPos> free = rules.GetAllValidPlacements();
        const CellPos cell = free[rng.Next(static_cast<int>(free.size()))];
        rules.PlacePiece(cell.x, cell.y);
        return true;
    }
    // Returning false ends the match: the side to act has no move, or a side is down to fewer than
    // four stones.
    const auto moves = rules.GetAllValidMovesForPlayer(rules.GetCurrentPlayer());
    if (moves.empty() || rules.GetBlackPiecesCount() < 4 || rules.GetWhitePiecesCount() < 4)
        return false;
    auto it = moves.begin();
    std::advance(it, rng.Next(static_cast<int>(moves.size())));
    // Two keys per side, so the re-trigger rule meets the same stone again.
    const std::string key =
        std::string(ToString(rules.GetCurrentPlayer())) + std::to_string(it->first.x % 2);
    // The key takes the parity of the row the stone leaves: a black stone leaving row 3 moves as
    // "Black1", one leaving row 4 as "Black0".
    rules.MovePiece(it->first.x, it->first.y, it->second.x, it->second.y, key);
    return true;
}

TEST(RulesSnapshotTest, EveryPositionOfRandomMatchesSurvivesJsonAndPlaysOnIdentically) {
    for (int size : {6, 8}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            GameRules original(size, 1);
            engine::Rng rng(seed);
            // The original makes two steps per round, one in this condition and one in the body,
            // so a match runs to 800 steps at most. The position between the two is the one put
            // through JSON.
            for (int step = 0; step < 400 && RandomStep(original, rng); ++step) {
                const GameRulesSnapshot taken = original.TakeSnapshot();
                const auto parsed = engine::FromJson<GameRulesSnapshot>(engine::ToJson(taken));
                ASSERT_TRUE(parsed);
                ASSERT_EQ(*parsed, taken);
                // Size and line reward limit must equal the original's, since RestoreSnapshot
                // refuses a snapshot that differs in either.
                GameRules copy(size, 1);
                std::string reason;
                ASSERT_TRUE(copy.RestoreSnapshot(*parsed, &reason)) << reason << " step " << step;
                ASSERT_EQ(copy.TakeSnapshot(), taken);
                // The next step, drawn alike, leaves both engines alike.
                engine::Rng a(seed * 1000 + step);
                // Both generators get the same seed, for instance 2007 in match 2 at step 7. Steps
                // stay below 400, so two positions on one board size never share a seed.
                engine::Rng b(seed * 1000 + step);
                const bool moved = RandomStep(original, a);
                ASSERT_EQ(RandomStep(copy, b), moved);
                ASSERT_EQ(copy.TakeSnapshot(), original.TakeSnapshot()) << "step " << step;
                // Both engines have agreed that the match is over.
                if (!moved) break;
            }
        }
    }
}

// The log is attached before the restore, so even a board event would be caught although the board
// does change.
TEST(RulesSnapshotTest, RestoreRaisesNoEvent) {
    GameRules source(6, 1);
    source.PlacePiece(0, 0);
    GameRules target(6, 1);
    test::EventLog log(target);
    ASSERT_TRUE(target.RestoreSnapshot(source.TakeSnapshot()));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(target.GetBoardState(), source.GetBoardState());
}

TEST(RulesSnapshotTest, AnInconsistentSnapshotIsRefusedAndChangesNothing) {
    GameRules source(6, 1);
    source.PlacePiece(1, 1);
    source.PlacePiece(2, 2);
    // Gives the valid snapshot one history record, which the history edits below change through
    // index 0.
    source.RecordRewardTrigger({1, 1}, "stone", {1, 1});
    const GameRulesSnapshot valid = source.TakeSnapshot();

    using Edit = std::function<void(GameRulesSnapshot&)>;
    // Each edit breaks one rule of an otherwise valid 6x6 snapshot, either in a single value or
    // between two fields, such as a phase and a state that don't belong together. The full board
    // is 36 cells of 1.
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"other size", [](auto& s) { s.boardSize = 8; }},
        {"other limit", [](auto& s) { s.lineRewardLimit = 2; }},
        {"cells missing", [](auto& s) { s.cells.pop_back(); }},
        {"cell value", [](auto& s) { s.cells[3] = 3; }},
        {"negative cell", [](auto& s) { s.cells[3] = -1; }},
        {"nobody to act", [](auto& s) { s.currentPlayer = Player::None; }},
        {"player value", [](auto& s) { s.currentPlayer = static_cast<Player>(7); }},
        {"unused state", [](auto& s) { s.currentGameState = GameState::SwitchingTurn; }},
        {"moving state while placing",
         [](auto& s) { s.currentGameState = GameState::MovingPieces; }},
        {"placing state while moving", [](auto& s) { s.isPlacingPhase = false; }},
        {"placing on a full board", [](auto& s) { s.cells.assign(36, 1); }},
        {"row flags", [](auto& s) { s.rowLineUsed[1].push_back(false); }},
        {"column flags of one side", [](auto& s) { s.colLineUsed.pop_back(); }},
        {"turn counter", [](auto& s) { s.whiteTurnCount = 0; }},
        {"history off the board",
         [](auto& s) {
             // Rows run from 0 to 5, so 6 is the first one past the edge.
             s.rewardHistory[0].position = {6, 0};
         }},
        {"history origin",
         [](auto& s) {
             s.rewardHistory[0].previousPosition = {-1, 0};
         }},
        {"history without key", [](auto& s) { s.rewardHistory[0].pieceId.clear(); }},
        {"history twice", [](auto& s) { s.rewardHistory.push_back(s.rewardHistory[0]); }},
        {"history from the future", [](auto& s) { s.rewardHistory[0].lastRewardTurn = 99; }},
        {"fallback counter", [](auto& s) { s.lastFallbackTicks = -5; }},
    };
    for (const auto& [name, edit] : cases) {
        GameRules target(6, 1);
        // A stone the snapshot lacks makes the target differ from it, so a restore that copied
        // some fields before refusing would show up below.
        target.PlacePiece(5, 5);
        const GameRulesSnapshot before = target.TakeSnapshot();
        // Each case edits its own copy, so the faults don't add up.
        GameRulesSnapshot broken = valid;
        edit(broken);
        std::string reason;
        EXPECT_FALSE(target.RestoreSnapshot(broken, &reason)) << name;
        EXPECT_FALSE(reason.empty()) << name;
        EXPECT_EQ(target.TakeSnapshot(), before) << name;
    }
}

}  // namespace
