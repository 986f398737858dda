/*
 * Plays one side by looking one step ahead for placements, searching with MinimaxAI when that is
 * enabled, and handing the other decisions to a HardAIStrategy. Initialize creates the learner,
 * the heuristic strategy and the searcher that the remaining methods test for before use. Marks
 * are held in the set, in the bit mask and in the heuristic strategy, and the mark methods change
 * all three together. The search reads the mask through a callback into this object. A movement
 * returned from either source is remembered, so that the next search result can be checked for
 * undoing it.
 */
#include "ai/HardAIStrategyWithMinimax.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "ai/PositionEvaluator.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace game {
namespace {

// A real move cannot start and end on the same cell, so this value can stand for the absence of a
// move.
const Move NO_MOVE{{0, 0}, {0, 0}};

std::string PositionText(CellPos p) { return engine::Format("{0}, {1}", p.x, p.y); }

// Guards BitBoard::Bit: a position outside the largest board has no bit, so the mark methods keep
// it in the set and leave the mask alone.
bool OnMask(CellPos p) {
    return p.x >= 0 && p.y >= 0 && p.x < Board::MaxSize && p.y < Board::MaxSize;
}

}  // namespace

HardAIStrategyWithMinimax::HardAIStrategyWithMinimax() = default;
HardAIStrategyWithMinimax::~HardAIStrategyWithMinimax() = default;

// The learner, heuristic strategy and searcher are replaced, not reused, so pointers taken from
// the getters before a second call must not be used after it.
void HardAIStrategyWithMinimax::Initialize(Player player, AIDifficulty aiDifficulty,
                                           int boardSizeParam) {
    aiPlayer = player;
    difficulty = aiDifficulty;
    // A negative size becomes 0, and the placement scan then visits no cell.
    boardSize = std::clamp(boardSizeParam, 0, Board::MaxSize);
    aiPieceType = player == Player::Black ? PieceType::Black : PieceType::White;
    opponentPieceType = aiPieceType == PieceType::Black ? PieceType::White : PieceType::Black;
    // The contract empties the marked set; the new heuristic strategy starts empty too.
    markedPositions.clear();
    markedMask = 0;

    behaviorLearner = std::make_unique<PlayerBehaviorLearner>();
    hardAIFallback = std::make_unique<HardAIStrategy>();
    hardAIFallback->Initialize(player, aiDifficulty, boardSizeParam);
    hardAIFallback->SetGameRules(gameRules);

    // An earlier searcher is dropped when the search has been switched off since the last call.
    // Returning here also leaves the depth and the thinking time as they were.
    if (!enableMinimax) {
        minimaxEngine.reset();
        return;
    }
    // Easy and Hard set both values themselves; with another difficulty the searcher is built with
    // the values already held, which start out as depth 3 and 1.0.
    if (aiDifficulty == AIDifficulty::Easy) {
        minimaxSearchDepth = 1;
        thinkingTime = 0.3f;
    } else if (aiDifficulty == AIDifficulty::Hard) {
        minimaxSearchDepth = 3;
        thinkingTime = 1.5f;
    }
    minimaxEngine = std::make_unique<MinimaxAI>(
        boardSize, aiPieceType,
        MinimaxAI::BitEvaluationFunction(
            [this](const BitBoard& board, PieceType ai, PieceType opponent) {
                // The mask is read when the search calls back, not when the callback is made, so
                // marks added after Initialize count in the next evaluation.
                return PositionEvaluator::EvaluatePosition(board, ai, opponent, markedMask);
            }),
        thinkingTime);
}

// To reach a searcher the value must be set before Initialize, and even then Easy and Hard
// overwrite it there.
void HardAIStrategyWithMinimax::SetThinkingTime(float seconds) { thinkingTime = seconds; }

// The order relative to Initialize does not matter: an earlier call is kept and handed on once the
// heuristic strategy exists, a later one is passed straight through. The pointer is not owned.
void HardAIStrategyWithMinimax::SetGameRules(GameRules* rules) {
    gameRules = rules;
    if (hardAIFallback) hardAIFallback->SetGameRules(rules);
}

// The look-ahead runs before the mode is considered, so a completing or blocking cell is played
// even with the search off. `board` is a copy, which is why trial stones may be written into it.
CellPos HardAIStrategyWithMinimax::GetPlacementMove(Board board) {
    CellPos move;
    if (TryFindImmediatePlacement(board, move)) {
        engine::Log::Debug([&] {
            return engine::Format("[HardAI-Minimax] Immediate placement chosen at ({0},{1})",
                                  move.x, move.y);
        });
        return move;
    }
    if (enableMinimax && minimaxEngine) {
        const CellPos result = minimaxEngine->FindBestPlacementMove(board, minimaxSearchDepth);
        engine::Log::Debug([&] {
            return "[Minimax Placement] " + minimaxEngine->GetLastSearchStats().ToString();
        });
        return result;
    }
    return hardAIFallback ? hardAIFallback->GetPlacementMove(board) : CellPos::None();
}

// Tries a stone of each colour in an empty cell and asks the two shape tests whether it completes
// something. Both colours are tested cell by cell, not in two passes over the board: with a block
// at (0,3) and an own square at (2,1), the answer is (0,3), because the scan reaches it first.
bool HardAIStrategyWithMinimax::TryFindImmediatePlacement(Board& board, CellPos& move) const {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) != PieceType::Empty) continue;
            board(r, c) = aiPieceType;
            const bool win = FormsSquareThroughCell(board, r, c, aiPieceType) ||
                             FormsLineThroughCell(board, r, c, aiPieceType, 6);
            // The own trial stone is taken back before the opponent's goes in, and each is gone
            // before a return, so the caller's board comes back unchanged whether or not a cell
            // was found.
            board(r, c) = PieceType::Empty;
            if (win) {
                engine::Log::Debug([&] {
                    return engine::Format(
                        "[HardAI-Minimax] Detect self win in one move at ({0},{1})", r, c);
                });
                move = {r, c};
                return true;
            }
            board(r, c) = opponentPieceType;
            const bool block = FormsSquareThroughCell(board, r, c, opponentPieceType) ||
                               FormsLineThroughCell(board, r, c, opponentPieceType, 6);
            board(r, c) = PieceType::Empty;
            if (block) {
                engine::Log::Debug([&] {
                    return engine::Format(
                        "[HardAI-Minimax] Block opponent immediate win at ({0},{1})", r, c);
                });
                move = {r, c};
                return true;
            }
        }
    }
    // (0, 0) is also a playable cell, so callers must go by the return value and not by `move`.
    move = {0, 0};
    return false;
}

// The bounds are tested first, and && stops there, so the board is not read outside the playing
// area and the shape tests can step past an edge freely. A marked stone fails the test, so it ends
// a run and spoils a block.
bool HardAIStrategyWithMinimax::IsUsable(const Board& board, int row, int col,
                                         PieceType type) const {
    return row >= 0 && col >= 0 && row < boardSize && col < boardSize && board(row, col) == type &&
           markedPositions.count({row, col}) == 0;
}

// Tries the four 2x2 blocks that contain the cell. For (2,3) the offset {-1, 0} gives top 1 and
// left 3, hence the cells (1,3), (1,4), (2,3) and (2,4). The tested cell is one of the four, so it
// must already hold `type`.
bool HardAIStrategyWithMinimax::FormsSquareThroughCell(const Board& board, int row, int col,
                                                       PieceType type) const {
    // Top-left corners of the blocks right-and-down, left-and-down, right-and-up, left-and-up.
    static constexpr int CORNERS[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    for (const auto& corner : CORNERS) {
        const int top = row + corner[0], left = col + corner[1];
        if (IsUsable(board, top, left, type) && IsUsable(board, top, left + 1, type) &&
            IsUsable(board, top + 1, left, type) && IsUsable(board, top + 1, left + 1, type))
            return true;
    }
    return false;
}

// Adds up the runs on both sides of the cell for each direction. The cell itself counts as 1
// without being looked at, so the stone is taken to be there. With stones in columns 1, 2, 3, 5
// and 6 of a row, testing column 4 gives 1 + 2 + 3 = 6. Longer runs pass too.
bool HardAIStrategyWithMinimax::FormsLineThroughCell(const Board& board, int row, int col,
                                                     PieceType type, int lineLength) const {
    static constexpr int DIRECTIONS[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : DIRECTIONS) {
        int count = 1;
        // The second pass mirrors the step, so {1, -1} also covers up and to the right. Each pass
        // ends at the first unusable cell, at the latest at the edge.
        for (int sign : {1, -1}) {
            for (int k = 1; IsUsable(board, row + sign * d[0] * k, col + sign * d[1] * k, type);
                 ++k)
                ++count;
        }
        if (count >= lineLength) return true;
    }
    return false;
}

// Both sources record the move they return, but the reversal check applies to the search result
// alone.
Move HardAIStrategyWithMinimax::GetMovementMove(Board board) {
    if (enableMinimax && minimaxEngine) {
        Move best = minimaxEngine->FindBestMovementMove(board, minimaxSearchDepth);
        if (IsReverseMovement(best)) {
            engine::Log::Debug([&] {
                return engine::Format(
                    "[AI 多样性控制] 检测到乒乓球效应: ({0}) → ({1})，尝试替代移动",
                    PositionText(lastMovement.first), PositionText(lastMovement.second));
            });
            // When no other stone can move, this hands `best` back and the reversal is played
            // after all.
            const Move alternative = FindAlternativeMovement(board, best);
            if (alternative != NO_MOVE) {
                engine::Log::Debug([&] {
                    return engine::Format("[AI 多样性控制] 使用替代移动: ({0}) → ({1})",
                                          PositionText(alternative.first),
                                          PositionText(alternative.second));
                });
                best = alternative;
            }
        }
        // Stored after a possible replacement, so the next check compares against the move really
        // returned and not the one the search preferred.
        lastMovement = best;
        hasLastMovement = true;
        engine::Log::Debug(
            [&] { return "[Minimax Movement] " + minimaxEngine->GetLastSearchStats().ToString(); });
        return best;
    }
    if (!hardAIFallback) return {CellPos::None(), CellPos::None()};
    const Move m = hardAIFallback->GetMovementMove(board);
    lastMovement = m;
    hasLastMovement = true;
    return m;
}

// The player argument is ignored: the colour is the one fixed by Initialize.
Move HardAIStrategyWithMinimax::GetMove(Board board, Player) { return GetMovementMove(board); }

// After (2,3) to (2,4), just (2,4) to (2,3) counts as a reversal; moving that stone onwards or
// another stone into (2,3) does not. The flag is needed because lastMovement holds cells even
// before a first move.
bool HardAIStrategyWithMinimax::IsReverseMovement(const Move& move) const {
    return hasLastMovement && move.second == lastMovement.first &&
           move.first == lastMovement.second;
}

// Rates the moves of the other stones by the board each one leads to. On equal scores the earlier
// move in the generated list stays.
Move HardAIStrategyWithMinimax::FindAlternativeMovement(const Board& board,
                                                        const Move& currentBestMove) const {
    if (!hardAIFallback) return currentBestMove;
    const std::vector<Move> moves = hardAIFallback->GetAllPossibleMoves(board, aiPieceType);
    bool scored = false;
    int bestScore = INT_MIN;
    Move best = currentBestMove;
    for (const Move& move : moves) {
        // Every move of the stone that would go back is skipped.
        if (move.first == currentBestMove.first) continue;
        // Each candidate is tried on its own copy, so trials do not pile up and the caller's board
        // is left alone.
        Board after = board;
        after(move.second.x, move.second.y) = aiPieceType;
        after(move.first.x, move.first.y) = PieceType::Empty;
        const int score = EvaluateMovementQuality(after, move) + DIVERSITY_BONUS;
        // `scored` lets the first candidate in whatever its score, and at the end it tells a real
        // choice from an empty list.
        if (!scored || score > bestScore) {
            scored = true;
            bestScore = score;
            best = move;
        }
    }
    return scored ? best : currentBestMove;
}

// Scores the destination by the formations through it and its distance from the centre; the board
// must already show the move. On a board of size 6, a line of four at (2,3) with no square and no
// opposing line gives 200 + (6 - 1 - 0) * 10 = 250.
int HardAIStrategyWithMinimax::EvaluateMovementQuality(const Board& boardAfterMove,
                                                       const Move& move) const {
    if (!hardAIFallback) return 0;
    const HardAIStrategy& tests = *hardAIFallback;
    const int r = move.second.x, c = move.second.y;
    int score = 0;
    // Just the first matching branch adds points, so the longer line requirements have to stay
    // above the shorter ones.
    if (tests.CheckForSquare(boardAfterMove, r, c, aiPieceType)) {
        score += 1000;
    } else if (tests.CheckForLine(boardAfterMove, r, c, aiPieceType, 6)) {
        score += 5000;
    } else if (tests.CheckForLine(boardAfterMove, r, c, aiPieceType, 5)) {
        score += 400;
    } else if (tests.CheckForLine(boardAfterMove, r, c, aiPieceType, 4)) {
        score += 200;
    } else if (tests.CheckForLine(boardAfterMove, r, c, aiPieceType, 3)) {
        score += 100;
    }
    if (tests.CheckForLine(boardAfterMove, r, c, opponentPieceType, 6)) {
        score += 4000;
    } else if (tests.CheckForLine(boardAfterMove, r, c, opponentPieceType, 5)) {
        score += 300;
    }
    // With size 6, half is 3, so (3,3) earns 60 and (0,0) earns 0. The two distances cannot add up
    // to more than boardSize, so on-board cells never lose points here.
    const int half = boardSize / 2;
    score += (boardSize - std::abs(r - half) - std::abs(c - half)) * 10;
    return score;
}

// The heuristic strategy can choose by its own marks because the mark methods pass each change on
// to it. Before Initialize the result is an empty list.
std::vector<CellPos> HardAIStrategyWithMinimax::GetPiecesToMark(Board board, int count) {
    return hardAIFallback ? hardAIFallback->GetPiecesToMark(board, count) : std::vector<CellPos>{};
}

std::vector<CellPos> HardAIStrategyWithMinimax::GetPiecesToRemove(Board board, int count,
                                                                  bool forcedRemoval) {
    return hardAIFallback ? hardAIFallback->GetPiecesToRemove(board, count, forcedRemoval)
                          : std::vector<CellPos>{};
}

CellPos HardAIStrategyWithMinimax::GetTransitionRemovalMove(Board boardState, Player player,
                                                            GameRules* rules) {
    return hardAIFallback ? hardAIFallback->GetTransitionRemovalMove(boardState, player, rules)
                          : CellPos::None();
}

// Starts from the heuristic strategy's snapshot to carry its generator state, then replaces the
// marks and the last move with this object's own.
StrategySnapshot HardAIStrategyWithMinimax::TakeSnapshot() const {
    StrategySnapshot snapshot =
        hardAIFallback ? hardAIFallback->TakeSnapshot() : StrategySnapshot{};
    snapshot.markedPositions.assign(markedPositions.begin(), markedPositions.end());
    snapshot.hasLastMovement = hasLastMovement;
    snapshot.lastMovementFrom = lastMovement.first;
    snapshot.lastMovementTo = lastMovement.second;
    return snapshot;
}

// Checks come before changes, so after a refusal the marks and last move held here are as they
// were. Cells are compared with the current boardSize, so Initialize must have set the matching
// size first.
bool HardAIStrategyWithMinimax::RestoreSnapshot(const StrategySnapshot& snapshot) {
    auto onBoard = [this](CellPos p) {
        return p.x >= 0 && p.y >= 0 && p.x < boardSize && p.y < boardSize;
    };
    if (snapshot.hasLastMovement &&
        (!onBoard(snapshot.lastMovementFrom) || !onBoard(snapshot.lastMovementTo)))
        return false;
    for (const CellPos& position : snapshot.markedPositions) {
        if (!onBoard(position)) return false;
    }
    // Done before the own state changes because it can still refuse. The mark calls below then
    // clear and refill its marks too, so both hold the same positions.
    if (hardAIFallback && !hardAIFallback->RestoreSnapshot(snapshot)) return false;
    ClearMarkedPositions();
    for (const CellPos& position : snapshot.markedPositions)
        AddMarkedPosition(position);
    hasLastMovement = snapshot.hasLastMovement;
    lastMovement = {snapshot.lastMovementFrom, snapshot.lastMovementTo};
    return true;
}

// The three stores must agree: the shape tests read the set, the evaluation reads the mask, and
// marking and removal are decided by the heuristic strategy. Adding a cell twice leaves the set
// and the mask as they were.
void HardAIStrategyWithMinimax::AddMarkedPosition(CellPos position) {
    markedPositions.insert(position);
    if (OnMask(position)) markedMask |= BitBoard::Bit(position.x, position.y);
    if (hardAIFallback) hardAIFallback->AddMarkedPosition(position);
}

void HardAIStrategyWithMinimax::RemoveMarkedPosition(CellPos position) {
    markedPositions.erase(position);
    if (OnMask(position)) markedMask &= ~BitBoard::Bit(position.x, position.y);
    if (hardAIFallback) hardAIFallback->RemoveMarkedPosition(position);
}

void HardAIStrategyWithMinimax::ClearMarkedPositions() {
    markedPositions.clear();
    markedMask = 0;
    if (hardAIFallback) hardAIFallback->ClearMarkedPositions();
}

bool HardAIStrategyWithMinimax::IsPositionMarked(CellPos position) const {
    return markedPositions.count(position) > 0;
}

// The learner exists from Initialize on, so a notice sent earlier is dropped.
void HardAIStrategyWithMinimax::NotifyGameStart(const std::string& size) {
    if (behaviorLearner) behaviorLearner->StartNewGame(size);
}

void HardAIStrategyWithMinimax::RecordPlayerAction(const std::string& actionType,
                                                   CellPos position) {
    if (behaviorLearner) behaviorLearner->RecordPlayerAction(actionType, position, 0);
}

void HardAIStrategyWithMinimax::NotifyGameEnd(bool playerWon, int playerScore, int aiScore) {
    if (behaviorLearner) behaviorLearner->FinalizeGame(playerWon, playerScore, aiScore);
}

std::map<std::string, float> HardAIStrategyWithMinimax::GetAdaptiveWeights() const {
    return behaviorLearner ? behaviorLearner->GetAdaptiveWeights() : std::map<std::string, float>{};
}

// Bridges the Board-based queries below to PositionEvaluator, which works on bits. The conversion
// is made anew on each call, so no stale copy of a board can be used.
BitBoard HardAIStrategyWithMinimax::Bits(const Board& board) const {
    return BitBoard::FromBoard(board, boardSize);
}

// Passes the same mask as the searcher's callback, so for the same position and colours it gives
// the score the search works with.
int HardAIStrategyWithMinimax::EvaluatePosition(const Board& board, PieceType aiType,
                                                PieceType opponentType) const {
    return PositionEvaluator::EvaluatePosition(Bits(board), aiType, opponentType, markedMask);
}

bool HardAIStrategyWithMinimax::CheckForCompleteSquare(const Board& board, PieceType type) const {
    return PositionEvaluator::CheckForCompleteSquare(Bits(board), type, markedMask);
}

bool HardAIStrategyWithMinimax::CheckForCompleteLine(const Board& board, PieceType type,
                                                     int lineLength) const {
    return PositionEvaluator::CheckForCompleteLine(Bits(board), type, lineLength, markedMask);
}

int HardAIStrategyWithMinimax::CountPotentialSquares(const Board& board, PieceType type) const {
    return PositionEvaluator::CountPotentialSquares(Bits(board), type, markedMask);
}

int HardAIStrategyWithMinimax::CountMissingCornerSquares(const Board& board, PieceType type) const {
    return PositionEvaluator::CountMissingCornerSquares(Bits(board), type, markedMask);
}

int HardAIStrategyWithMinimax::CountPieces(const Board& board, PieceType type) const {
    return PositionEvaluator::CountPieces(Bits(board), type, markedMask);
}

int HardAIStrategyWithMinimax::EvaluateClusterness(const Board& board, PieceType type) const {
    return PositionEvaluator::EvaluateClusterness(Bits(board), type);
}

}  // namespace game
