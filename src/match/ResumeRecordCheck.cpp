/*
 * Judges a loaded resume record in three steps, where each step relies on the one before: the
 * settings prove that the board size is a known one, the stones are then compared with the rules
 * engine's cells, and the match fields come last. Every helper returns a short phrase for the
 * first rule broken, or an empty string when its part passes. Nothing is changed or repaired, so
 * the same record gives the same answer each time.
 */
#include "match/ResumeRecordCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace game {
namespace {

// Player::None is not a side, so fields that may be empty test for it separately.
bool IsSide(Player player) { return player == Player::Black || player == Player::White; }

bool OnBoard(CellPos p, int n) { return p.x >= 0 && p.y >= 0 && p.x < n && p.y < n; }

// States outside this list are refused, since a record in one of them does not stand at a point of
// rest.
bool IsRestingState(GameState state) {
    switch (state) {
        case GameState::PlacingPieces:
        case GameState::Marking:
        case GameState::TransitionPhase:
        case GameState::RemovingMarkedAutomatically:
        case GameState::MovingPieces:
        case GameState::RemovingAfterMove:
            return true;
        default:
            return false;
    }
}

// The finite test also turns away NaN and infinity; zero is a valid reading.
bool IsClock(float seconds) { return std::isfinite(seconds) && seconds >= 0.f; }

std::string SettingsProblem(const ResumeRecord& r) {
    if (r.version != ResumeRecord::CURRENT_VERSION) return "version";
    if (r.gameMode != GameMode::LocalVsAI && r.gameMode != GameMode::LocalVsLocal)
        return "game mode";
    if (r.boardSize != BoardSize::Size6x6 && r.boardSize != BoardSize::Size8x8) return "board size";
    if (r.aiDifficulty != AIDifficulty::Easy && r.aiDifficulty != AIDifficulty::Hard)
        return "difficulty";
    if (!IsSide(r.aiPlayer)) return "computer side";
    if (!std::isfinite(r.turnDuration) || r.turnDuration <= 0.f) return "turn length";
    return {};
}

std::string StonesProblem(const ResumeRecord& r, int n) {
    // Every later index into cells relies on this size, for example 64 cells when n is 8.
    if (static_cast<int>(r.rules.cells.size()) != n * n) return "board cells";
    std::set<CellPos> marked;
    int index = -1;
    for (const ResumeStone& stone : r.stones) {
        if (!OnBoard(stone.position, n)) return "stone off the board";
        // The row-major index: with n = 8, cell (2, 3) gives 2 * 8 + 3 = 19. It must rise from
        // stone to stone, which rules out both a wrong order and two stones on one cell.
        const int at = stone.position.x * n + stone.position.y;
        if (at <= index) return "stones out of order";
        index = at;
        if (!IsSide(stone.owner) || r.rules.cells[at] != static_cast<int>(stone.owner))
            return "stone disagrees with the board";
        if (stone.visualID < 0) return "stone number";
        if (stone.isMarked) marked.insert(stone.position);
    }
    // Each listed stone has matched its own cell by now, so equal counts show that no occupied
    // cell lacks a record.
    const auto occupied = std::count_if(r.rules.cells.begin(), r.rules.cells.end(),
                                        [](int cell) { return cell != 0; });
    if (occupied != static_cast<long>(r.stones.size())) return "stone records missing";

    const std::set<CellPos> all(r.allMarkedPieces.begin(), r.allMarkedPieces.end());
    // A set drops repeats, so a smaller size means a cell was marked twice; the set must also
    // equal the cells of the stones flagged as marked.
    if (all.size() != r.allMarkedPieces.size() || all != marked) return "marks";
    for (const CellPos& p : r.currentMarkedForRemoval) {
        if (!all.count(p)) return "marks of this reward";
    }
    if (!all.empty() && !r.rules.isPlacingPhase) return "marks in the moving phase";
    return {};
}

std::string MatchProblem(const ResumeRecord& r, int n) {
    if (!IsRestingState(r.state)) return "match state";
    if (r.piecesToMarkCount < 0 || r.piecesToMarkCount > 3) return "marks owed";
    if (r.piecesToRemoveCount < 0 || r.piecesToRemoveCount > 3) return "removals owed";
    // The list is held against the count only while marking is under way; in other states the two
    // may differ.
    if (static_cast<int>(r.currentMarkedForRemoval.size()) > r.piecesToMarkCount &&
        r.state == GameState::Marking)
        return "marks beyond the reward";
    if (r.playerToPerformTransitionRemoval != Player::None &&
        !IsSide(r.playerToPerformTransitionRemoval))
        return "blocked player";
    if (r.transitionRemovalsMadeCount < 0 || r.transitionRemovalsMadeCount > 1)
        return "transition removals";
    if (r.blackTotalRewards < 0 || r.whiteTotalRewards < 0) return "reward counts";
    if (r.nextBlackVisualID < 0 || r.nextWhiteVisualID < 0) return "stone numbers";
    if (r.lastPlacedPosition != CellPos::None() && !OnBoard(r.lastPlacedPosition, n))
        return "last placed cell";
    if (!IsClock(r.totalGameTime) || !IsClock(r.currentTurnTime)) return "clocks";
    // A turn clock equal to the turn length still passes: 30 of 30 seconds is accepted, 30.5 is
    // not.
    if (r.currentTurnTime > r.turnDuration) return "turn clock above the turn length";
    // The enumerators run from 0 to 3 without a gap, so two comparisons cover them.
    if (r.pendingWait < ResumeWait::None || r.pendingWait > ResumeWait::VoidMovingReward)
        return "pending wait";
    if (r.shouldEnterTransition != 0 && r.shouldEnterTransition != 1) return "hand-over flag";
    if (r.lastMovePlayer != 0 && !IsSide(static_cast<Player>(r.lastMovePlayer)))
        return "hand-over player";
    if (r.initialMarkTarget < 0 || r.initialMarkTarget > 3 || r.initialRemoveTarget < 0 ||
        r.initialRemoveTarget > 3)
        return "hand-over targets";
    // Both directions count: a match against the computer needs its state, and a match between two
    // people must not carry one.
    if (r.hasStrategy != (r.gameMode == GameMode::LocalVsAI)) return "computer state";
    if (r.hasLearningRecord && r.gameMode != GameMode::LocalVsAI) return "learning record";
    return {};
}

}  // namespace

std::string ResumeRecordCheck::Problem(const ResumeRecord& record) {
    std::string problem = SettingsProblem(record);
    if (!problem.empty()) return problem;
    // Runs after the settings passed, so the dimension comes from one of the two accepted sizes.
    const int n = Dimension(record.boardSize);
    problem = StonesProblem(record, n);
    if (!problem.empty()) return problem;
    return MatchProblem(record, n);
}

}  // namespace game
