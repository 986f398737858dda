/*
 * Helpers for testing the rules engine without a real board view. FakeBoardView supplies the cells
 * the engine looks up, EventLog turns the engine's events into texts that compare as a list, and
 * Prepare brings an engine into a given position. Prepare raises events itself, so attach an
 * EventLog after it unless those are wanted.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/BoardCell.h"
#include "core/BoardViewLookup.h"
#include "core/GameRules.h"
#include "support/BoardRows.h"

namespace game::test {

// Stands in for the board view: owns logical cells and registers the lookup while it exists.
class FakeBoardView {
public:
    explicit FakeBoardView(int n) : n_(n) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                cells_.emplace_back(r, c);
        }
        // The lookup captures this and hands out pointers into cells_. They stay valid because the
        // vector is filled before and doesn't grow later, and because copying is deleted.
        BoardViewLookup::Register([this](int r, int c) -> BoardCell* {
            if (r < 0 || c < 0 || r >= n_ || c >= n_) return nullptr;
            // Cells lie row by row: with n = 6, cell (1, 4) is at index 10.
            return &cells_[r * n_ + c];
        });
    }
    ~FakeBoardView() { BoardViewLookup::Unregister(); }
    FakeBoardView(const FakeBoardView&) = delete;
    FakeBoardView& operator=(const FakeBoardView&) = delete;

    // Unlike the lookup this has no bounds check; r and c must lie in 0 to n - 1.
    BoardCell& Cell(int r, int c) { return cells_[r * n_ + c]; }
    void SetMarked(int r, int c, bool marked) {
        BoardCell& cell = Cell(r, c);
        // The mark is kept in the piece data, so an empty cell is given a black piece first. This
        // changes the view's cell alone, not the engine's board.
        if (!cell.pieceData) cell.SetPiece(PieceData(Player::Black, 0), nullptr);
        cell.pieceData->isMarked = marked;
    }

private:
    int n_;
    std::vector<BoardCell> cells_;
};

// Records every event of an engine, in order, as short texts:
// "board", "turn:Black", "reward:Line:Black:3", "over:White:resigned|removal", "msg:<text>".
class EventLog {
public:
    explicit EventLog(GameRules& rules) : rules_(rules) {
        tokens_[0] = rules.OnBoardUpdated.Subscribe([this](Board) { entries.push_back("board"); });
        tokens_[1] = rules.OnTurnChanged.Subscribe(
            [this](Player p) { entries.push_back(std::string("turn:") + ToString(p)); });
        tokens_[2] = rules.OnRewardTriggered.Subscribe([this](RewardType t, Player p, int n) {
            entries.push_back(std::string("reward:") + ToString(t) + ":" + ToString(p) + ":" +
                              std::to_string(n));
        });
        tokens_[3] = rules.OnGameOver.Subscribe([this](Player winner, bool resigned) {
            entries.push_back(std::string("over:") + ToString(winner) +
                              (resigned ? ":resigned" : ":removal"));
        });
        tokens_[4] = rules.OnGameMessage.Subscribe(
            [this](std::string text) { entries.push_back("msg:" + text); });
    }
    // Uses the engine once more, so the engine must outlive the log; declare it first.
    ~EventLog() {
        rules_.OnBoardUpdated.Unsubscribe(tokens_[0]);
        rules_.OnTurnChanged.Unsubscribe(tokens_[1]);
        rules_.OnRewardTriggered.Unsubscribe(tokens_[2]);
        rules_.OnGameOver.Unsubscribe(tokens_[3]);
        rules_.OnGameMessage.Unsubscribe(tokens_[4]);
    }
    // The callbacks hold this, and a copy would unsubscribe the same tokens a second time.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> entries;

private:
    GameRules& rules_;
    engine::EventToken tokens_[5] = {};
};

// An engine holding the given position, with the given player to act; the moving-phase states
// put the engine in the moving phase first.
inline void Prepare(GameRules& rules, const Board& board, Player current,
                    GameState state = GameState::PlacingPieces) {
    rules.LoadBoardState(board);
    rules.ForceSetCurrentPlayer(current);
    if (state == GameState::MovingPieces || state == GameState::RemovingAfterMove)
        rules.TransitionToNextPhase(GameState::MovingPieces);
    // Comes last so that the requested state wins: for RemovingAfterMove the transition above aims
    // at MovingPieces.
    rules.ForceSetGameState(state);
}

using Entries = std::vector<std::string>;

}  // namespace game::test
