/*
 * Drives one side of a match by raising the click events of board cells. Act compares the match
 * with the last observed situation, and a difference starts the reaction time and the decision
 * afresh. Once the time is up, Plan asks the strategy and builds an ordered list of cells, and Act
 * taps the first that accepts. If the tap changes nothing, the situation stays the same and the
 * next reaction carries on down the list. SecondsUntilTap reads the same state without changing
 * it.
 */
#include "match/selfplay/MatchBot.h"

#include <algorithm>
#include <cstdint>

#include "ai/EasyAIStrategy.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/ui/Button.h"
#include "match/GameManager.h"

namespace game {
namespace {

// With a reaction time of 0.2 seconds, a sum of 0.1999 or more counts as reached.
constexpr float REACTION_TOLERANCE_SECONDS = 1e-4f;

}  // namespace

MatchBot::MatchBot(Player s, Kind k, float reaction)
    : side(s), kind(k), reactionSeconds(reaction) {}

MatchBot::~MatchBot() = default;

std::optional<MatchBot::Kind> MatchBot::KindFromName(const std::string& name) {
    if (name == "easy") return Kind::Easy;
    if (name == "hard") return Kind::Hard;
    return std::nullopt;
}

// Dropping the situation is enough to restart deciding, since the next Act then clears planned and
// exhausted itself. The tap and give-up totals run on across matches.
void MatchBot::Reset() {
    strategy.reset();
    strategyRules = nullptr;
    strategyMarks.reset();
    situation.reset();
    candidates.clear();
    next = 0;
    waited = 0;
}

bool MatchBot::IsMyTurn(const GameManager& game) const {
    const GameRules* rules = game.GetGameRules();
    // Observe, StillShows and Plan use the rules without a null check, so this test has to come
    // before them.
    if (!rules || rules->GetCurrentPlayer() != side || game.IsProcessingAITurn()) return false;
    switch (game.GetCurrentState()) {
        case GameState::PlacingPieces:
        case GameState::Marking:
        case GameState::TransitionPhase:
        case GameState::MovingPieces:
        case GameState::RemovingAfterMove:
        case GameState::RemovingManually_Player1:
        case GameState::RemovingManually_Player2:
            return true;
        default:
            return false;
    }
}

MatchBot::Situation MatchBot::Observe(const GameManager& game) const {
    Situation s;
    s.state = game.GetCurrentState();
    s.current = game.GetGameRules()->GetCurrentPlayer();
    s.board = game.GetGameRules()->GetBoardStateCopy();
    s.selected = game.GetSelectedPiecePosition();
    s.marks = static_cast<int>(game.GetAllMarkedPieces().size());
    s.owed = game.GetPiecesToRemoveCount();
    s.transitionRemovals = game.GetTransitionRemovalsMadeCount();
    return s;
}

bool MatchBot::StillShows(const GameManager& game, const Situation& seen) {
    const GameRules& rules = *game.GetGameRules();
    // The board comparison stands last, so it runs only when all the smaller fields agree.
    return seen.state == game.GetCurrentState() && seen.current == rules.GetCurrentPlayer() &&
           seen.selected == game.GetSelectedPiecePosition() &&
           seen.marks == static_cast<int>(game.GetAllMarkedPieces().size()) &&
           seen.owed == game.GetPiecesToRemoveCount() &&
           seen.transitionRemovals == game.GetTransitionRemovalsMadeCount() &&
           seen.board == rules.CurrentBoard();
}

void MatchBot::EnsureStrategy(GameManager& game, const BoardManager& board) {
    GameRules* rules = game.GetGameRules();
    // A different rules object means the strategy was set up for another engine, so it is built
    // again.
    if (!strategy || strategyRules != rules) {
        const int dimension = board.GetCurrentBoardDimension();
        if (kind == Kind::Hard) {
            auto hard = std::make_unique<HardAIStrategyWithMinimax>();
            hard->Initialize(side, AIDifficulty::Hard, dimension);
            hard->SetGameRules(rules);
            strategy = std::move(hard);
        } else {
            auto easy = std::make_unique<EasyAIStrategy>();
            easy->Initialize(side, AIDifficulty::Easy, dimension);
            easy->SetGameRules(rules);
            strategy = std::move(easy);
        }
        strategyRules = rules;
        // A new strategy has been told no marks, so the comparison below must not find the old
        // list.
        strategyMarks.reset();
    }
    // Told again only when the marks changed since: most decisions see the same ones.
    const std::vector<CellPos>& marks = game.GetAllMarkedPieces();
    if (strategyMarks && *strategyMarks == marks) return;
    strategy->ClearMarkedPositions();
    for (const CellPos& pos : marks)
        strategy->AddMarkedPosition(pos);
    strategyMarks = marks;
}

void MatchBot::FindTappable(const BoardManager& board) {
    tappable.clear();
    const int n = board.GetCurrentBoardDimension();
    const std::vector<BoardCellView*>& views = board.CellViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i] && views[i]->IsInteractable())
            tappable.push_back({static_cast<int>(i) / n, static_cast<int>(i) % n});
    }
}

bool MatchBot::Tap(BoardManager& board, CellPos cell) {
    BoardCellView* view = board.GetCellView(cell.x, cell.y);
    if (!view || !view->button || !view->button->IsInteractable()) return false;
    // Raising the event bypasses the button's own input handling, hence the test for interactable
    // above.
    view->button->onClick.Raise();
    return true;
}

void MatchBot::Plan(GameManager& game, BoardManager& board) {
    EnsureStrategy(game, board);
    GameRules& rules = *game.GetGameRules();
    const Board copy = rules.GetBoardStateCopy();
    FindTappable(board);
    candidates.clear();
    next = 0;
    // Cells of the board are told apart by a bit each; anything else by a search.
    std::uint64_t added = 0;
    auto add = [this, &added](CellPos cell) {
        // A strategy with no answer may give an unset cell, which must not become a candidate.
        if (!cell.IsSet()) return;
        if (cell.x < Board::MaxSize && cell.y < Board::MaxSize) {
            // One bit per cell in a 64-bit mask; a shift must stay below 64, so this needs
            // Board::MaxSize to be at most 8.
            const std::uint64_t bit = std::uint64_t{1} << (cell.x * Board::MaxSize + cell.y);
            if (added & bit) return;
            added |= bit;
        } else if (std::find(candidates.begin(), candidates.end(), cell) != candidates.end()) {
            return;
        }
        candidates.push_back(cell);
    };

    switch (game.GetCurrentState()) {
        case GameState::PlacingPieces:
            add(strategy->GetPlacementMove(copy));
            break;
        case GameState::Marking: {
            // Marks still to make: 2 owed with 1 already marked leaves 1. The floor of 1 below
            // keeps the strategy from being asked for nothing.
            const int owed = game.GetPiecesToMarkCount() -
                             static_cast<int>(game.GetCurrentMarkedForRemoval().size());
            for (const CellPos& cell : strategy->GetPiecesToMark(copy, std::max(owed, 1)))
                add(cell);
            break;
        }
        case GameState::TransitionPhase:
            add(strategy->GetTransitionRemovalMove(copy, side, &rules));
            break;
        case GameState::RemovingAfterMove:
        case GameState::RemovingManually_Player1:
        case GameState::RemovingManually_Player2:
            for (const CellPos& cell : strategy->GetPiecesToRemove(
                     copy, std::max(game.GetPiecesToRemoveCount(), 1), false)) {
                add(cell);
            }
            break;
        case GameState::MovingPieces: {
            const CellPos selected = game.GetSelectedPiecePosition();
            if (selected.IsSet()) {
                // Second tap of a move. The planned target goes first, provided the selected stone
                // is the one the plan chose; the other valid targets follow.
                if (pendingMove && pendingMove->first == selected) add(pendingMove->second);
                for (const CellPos& target : game.GetValidMovePositions())
                    add(target);
                if (candidates.empty()) add(selected);  // nowhere to go: let go of it
                break;
            }
            pendingMove.reset();
            const Move move = strategy->GetMovementMove(copy);
            // The move is checked for bounds, ownership and legality before its first half is
            // tapped, because the second tap depends on it.
            if (copy.InBounds(move.first.x, move.first.y) &&
                copy(move.first.x, move.first.y) == PieceOf(side) &&
                rules.IsValidMove(move.first.x, move.first.y, move.second.x, move.second.y)) {
                pendingMove = move;
                add(move.first);
                break;
            }
            // Any own stone that can move.
            for (const CellPos& cell : tappable) {
                if (copy(cell.x, cell.y) == PieceOf(side) && rules.HasValidMove(cell.x, cell.y)) {
                    add(cell);
                    break;
                }
            }
            // Reached with one stone or none. The general list below is skipped, and an empty list
            // makes Act count the decision as given up.
            return;
        }
        default:
            return;
    }
    // Whatever else the match accepts, should the strategy's choice be refused.
    for (const CellPos& cell : tappable)
        add(cell);
}

std::optional<float> MatchBot::SecondsUntilTap(const GameManager& game) const {
    if (!IsMyTurn(game)) return std::nullopt;
    // A new situation starts the reaction time over.
    if (!situation || !StillShows(game, *situation)) return 0.f;
    // All candidates are used up, so no tap is due until the situation changes.
    if (planned && next >= candidates.size()) return std::nullopt;
    return std::max(reactionSeconds - waited, 0.f);
}

void MatchBot::Act(GameManager& game, BoardManager& board, float deltaSeconds,
                   float lastFrameSeconds) {
    if (!IsMyTurn(game)) {
        // Forgetting the situation makes the reaction time start over when the turn comes back,
        // even if the board looks the same.
        situation.reset();
        waited = 0;
        return;
    }
    if (!situation || !StillShows(game, *situation)) {
        situation = Observe(game);
        waited = 0;
        planned = false;
        exhausted = false;
        // Time skipped before the situation arose must not count: of a 0.5 second step whose last
        // frame took 0.016, only 0.016 is added.
        if (lastFrameSeconds >= 0) deltaSeconds = std::min(deltaSeconds, lastFrameSeconds);
    }
    waited += deltaSeconds;
    // To within rounding: the reaction ends on the same frame whether the frames come one by one
    // or several in one step.
    if (waited < reactionSeconds - REACTION_TOLERANCE_SECONDS) return;
    if (!planned) {
        Plan(game, board);
        planned = true;
    }
    while (next < candidates.size()) {
        // The index moves on whether or not the cell accepts, so no candidate is tried twice in
        // one decision. Refused cells cost no reaction time, while an accepted tap ends the call
        // and restarts the wait.
        if (Tap(board, candidates[next++])) {
            ++taps;
            waited = 0;
            return;
        }
    }
    // The flag keeps a situation that lasts many frames from being counted more than once.
    if (!exhausted) {
        exhausted = true;
        ++gaveUp;
    }
}

}  // namespace game
