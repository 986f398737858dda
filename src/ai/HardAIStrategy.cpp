/*
 * Chooses actions for one side by scoring each candidate with weighted board features and keeping
 * the highest. Placement and movement write hypothetical stones into copies of the board and pass
 * them to the evaluation terms, which rest on the board tests at the end. Marking, removal and
 * transition removal rate the opponent's stones through EvaluateOpponentPiece instead. The
 * evaluation terms draw no random numbers; only the final choice of a placement or move uses the
 * generator. Marks are looked up by cell and are not part of the Board argument, so hypothetical
 * boards share the current ones.
 */
#include "ai/HardAIStrategy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "core/PieceProtectionUtils.h"
#include "engine/Log.h"

namespace game {

// ---- Decisions --------------------------------------------------------------------------------

CellPos HardAIStrategy::GetPlacementMove(Board board) {
    const PieceType own = OwnPieceType();
    CellPos immediate;
    // Past this point no empty cell completes a square or a line of six for either colour, so the
    // rating below separates cells by their lesser features.
    if (TryFindImmediatePlacement(board, own, immediate)) return immediate;

    int best = INT_MIN;
    std::vector<CellPos> candidates;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) != PieceType::Empty) continue;
            // Noise breaks the regularity of equal ratings.
            const int score = EvaluatePlacement(board, r, c, own) + random.Next(-50, 51);
            if (score > best) {
                best = score;
                candidates.clear();
            }
            // Runs after the update above, so a new best cell is also stored. CellPos holds the
            // row in x and the column in y throughout.
            if (score == best) candidates.push_back({r, c});
        }
    }
    // The list is empty only when the board has no empty cell, because any score replaces INT_MIN.
    // The fallback then logs a warning and returns the none cell.
    if (candidates.empty()) return GetRandomEmptyCell(board);
    Shuffle(candidates);
    return candidates.front();
}

Move HardAIStrategy::GetMovementMove(Board board) {
    const PieceType own = OwnPieceType();
    // Computed once from the position before the move, so all candidate moves are rated with the
    // same set of terms and their scores stay comparable.
    const MovementBoardState state = ComputeMovementBoardState(board, own);
    int best = INT_MIN;
    std::vector<Move> bestMoves;
    for (const Move& move : GetAllPossibleMoves(board, own)) {
        const auto& [from, to] = move;
        Board after = board;
        after(to.x, to.y) = own;
        after(from.x, from.y) = PieceType::Empty;
        const int score = EvaluateMove(after, from.x, from.y, to.x, to.y, own, board, state);
        if (score > best) {
            best = score;
            bestMoves.clear();
        }
        if (score == best) bestMoves.push_back(move);
    }
    if (bestMoves.empty()) return {CellPos::None(), CellPos::None()};
    return bestMoves[random.Next(static_cast<int>(bestMoves.size()))];
}

std::vector<CellPos> HardAIStrategy::GetPiecesToMark(Board board, int count) {
    std::vector<CellPos> candidates;
    for (const CellPos p : StonesOf(board, OpponentOf(OwnPieceType()))) {
        if (!IsMarked(p.x, p.y)) candidates.push_back(p);
    }
    return BestOpponentStones(board, std::move(candidates), count);
}

std::vector<CellPos> HardAIStrategy::GetPiecesToRemove(Board board, int count, bool forcedRemoval) {
    const PieceType opp = OpponentOf(OwnPieceType());
    std::vector<CellPos> candidates;
    // A forced removal filters nothing, so protected stones stay eligible. EvaluateOpponentPiece
    // still gives them INT_MIN, which makes them a last resort behind the unprotected ones.
    const std::uint64_t protectedStones =
        forcedRemoval ? 0 : PieceProtectionUtils::ProtectedStones(board, opp);
    for (const CellPos p : StonesOf(board, opp)) {
        if (!(protectedStones & Board::Bit(p.x, p.y))) candidates.push_back(p);
    }
    return BestOpponentStones(board, std::move(candidates), count);
}

// Rates the candidates and returns up to `count` of them, best first. Stones rated INT_MIN are not
// dropped: they sort last and are returned when too few others exist. With three candidates rated
// 8000, INT_MIN and 20000 and a count of 2, the third and then the first are returned.
std::vector<CellPos> HardAIStrategy::BestOpponentStones(const Board& board,
                                                        std::vector<CellPos> candidates,
                                                        int count) const {
    // Also protects the cast to size_t below: -1 would become a huge number and select every
    // candidate.
    if (count <= 0) return {};
    const PieceType own = OwnPieceType();
    std::vector<std::pair<int, CellPos>> scored;
    scored.reserve(candidates.size());
    for (const CellPos p : candidates)
        scored.emplace_back(EvaluateOpponentPiece(board, p.x, p.y, own), p);
    // Stable, so equal scores keep row-major order and answers are reproducible.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t kept = std::min(scored.size(), static_cast<std::size_t>(count));
    std::vector<CellPos> result;
    result.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        result.push_back(scored[i].second);
    return result;
}

CellPos HardAIStrategy::GetTransitionRemovalMove(Board board, Player aiPlayerMakingMove,
                                                 GameRules*) {
    // The colour comes from the argument here, not from OwnPieceType as in the other decisions.
    const PieceType own = aiPlayerMakingMove == Player::Black ? PieceType::Black : PieceType::White;
    const PieceType opp = OpponentOf(own);
    CellPos chosen = CellPos::None();
    // 64-bit: the smallest int plus the bonuses must not wrap, whatever the weights.
    long long best = LLONG_MIN;
    for (const CellPos p : StonesOf(board, opp)) {
        // Each own neighbour or board edge counts separately, so a stone with three of them gets
        // 30000 here.
        long long score =
            static_cast<long long>(CountSurroundingAIPiecesOrEdges(board, p.x, p.y, own)) *
            TRANSITION_SURROUNDED_PIECE_BONUS;
        if (CheckIfOpponentCanFormRewardNear(board, p.x, p.y, opp))
            score += TRANSITION_IMMINENT_THREAT_BONUS;
        // A protected stone adds INT_MIN. The bonuses above reach at most 8 * 10000 + 20000 =
        // 100000, so its total stays far below zero, while unprotected stones do not score below
        // zero. A protected stone is therefore chosen only when the opponent has no other.
        score += EvaluateOpponentPiece(board, p.x, p.y, own);
        // Strictly greater: the first of equal scores in row-major order wins.
        if (score > best) {
            best = score;
            chosen = p;
        }
    }
    return chosen;
}

// Tries both colours on each empty cell of a single working copy. Completing an own reward and
// blocking an opposing one rank equally, so scan order alone decides between them.
bool HardAIStrategy::TryFindImmediatePlacement(const Board& board, PieceType own,
                                               CellPos& move) const {
    const PieceType opp = OpponentOf(own);
    Board probe = board;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (probe(r, c) != PieceType::Empty) continue;
            probe(r, c) = own;
            const bool win = CompletesReward(probe, r, c, own);
            probe(r, c) = opp;
            const bool block = CompletesReward(probe, r, c, opp);
            // The cell must be emptied again before the next one is tried, otherwise the trial
            // stone would take part in later tests.
            probe(r, c) = PieceType::Empty;
            if (win || block) {
                move = {r, c};
                return true;
            }
        }
    }
    // (0, 0) is also a real cell, so callers have to test the return value before using `move`.
    move = {0, 0};
    return false;
}

CellPos HardAIStrategy::GetRandomEmptyCell(const Board& board) {
    std::vector<CellPos> empty = StonesOf(board, PieceType::Empty);
    if (empty.empty()) {
        engine::Log::Warning("GetRandomEmptyCell called but no empty cells found.");
        return CellPos::None();
    }
    Shuffle(empty);
    const int middle = boardSize / 2;
    std::vector<CellPos> central;
    for (const CellPos p : empty) {
        // Keeps cells at most two rows and two columns from the middle. With boardSize 6 the
        // middle is 3, so rows and columns 1 to 5 qualify.
        if (std::abs(p.x - middle) < 3 && std::abs(p.y - middle) < 3) central.push_back(p);
    }
    // The percentage is drawn only when a central cell exists, so the number of draws, and with it
    // the later random sequence, depends on the board. The fallback takes the first of all
    // shuffled empty cells, which may be central too.
    if (!central.empty() && random.Next(100) < 70)
        return central[random.Next(static_cast<int>(central.size()))];
    return empty.front();
}

void HardAIStrategy::Shuffle(std::vector<CellPos>& cells) {
    // The range of the draw includes position k - 1 itself, so an element may stay in place;
    // leaving it out would skew the permutations. Lists of zero or one cell draw nothing.
    for (int k = static_cast<int>(cells.size()); k >= 2; --k)
        std::swap(cells[k - 1], cells[random.Next(k)]);
}

// ---- Placement evaluation ---------------------------------------------------------------------

bool HardAIStrategy::CompletesReward(const Board& withStone, int row, int col,
                                     PieceType type) const {
    return CheckForSquare(withStone, row, col, type) || CheckForLine(withStone, row, col, type, 6);
}

// Returns at the first match, from square through six down to three, so one stone is paid for one
// formation. A square or six returns even when its reward is small, which keeps the scores for
// shorter lines from applying to it. Potential squares are not covered; both callers add them
// separately.
int HardAIStrategy::OwnFormationScore(const Board& withStone, int row, int col, PieceType own,
                                      int squareMultiplier) const {
    const PieceType opp = OpponentOf(own);
    // A reward that finds nothing to mark is worth little.
    if (CheckForSquare(withStone, row, col, own))
        return HasUnprotectedPieces(withStone, opp) ? FORM_SQUARE_SCORE * squareMultiplier : 500;
    if (CheckForLine(withStone, row, col, own, 6))
        return HasUnprotectedPieces(withStone, opp) ? WIN_SCORE : 1000;
    if (CheckForLine(withStone, row, col, own, 5)) return FORM_FIVE_SCORE;
    if (CheckForLine(withStone, row, col, own, 4)) return FORM_FOUR_SCORE;
    if (CheckForLine(withStone, row, col, own, 3)) return FORM_THREE_SCORE;
    return 0;
}

int HardAIStrategy::EvaluatePlacement(const Board& board, int row, int col, PieceType own) const {
    if (!IsInBounds(row, col)) return 0;
    const PieceType opp = OpponentOf(own);
    // Two hypothetical boards, one for each colour on this cell: the first measures what the stone
    // gains, the second what it denies the opponent.
    Board withOwn = board;
    withOwn(row, col) = own;
    Board withOpp = board;
    withOpp(row, col) = opp;

    int score = OwnFormationScore(withOwn, row, col, own, 1);
    if (CheckForPotentialSquare(withOwn, row, col, own)) score += FORM_SQUARE_POTENTIAL_SCORE;

    // Only the first matching threat pays, with square (25000) ahead of six (15000) and three
    // (14000). The potential-square bonus after the chain is independent and can come on top.
    if (CheckForSquare(withOpp, row, col, opp))
        score += BLOCK_OPPONENT_SQUARE_SCORE;
    else if (CheckForLine(withOpp, row, col, opp, 6))
        score += BLOCK_OPPONENT_WIN_SCORE;
    else if (CheckForLine(withOpp, row, col, opp, 3))
        score += BLOCK_OPPONENT_THREE_SCORE;
    if (CheckForPotentialSquare(board, row, col, opp)) score += BLOCK_OPPONENT_POTENTIAL_SCORE;

    // The terms expect different boards. EvaluateSurroundingOpponent needs the new stone in place
    // because that stone helps to hem in its neighbours, while the dual and critical terms take
    // the original board and place the stone themselves.
    return score + EvaluateDualTwoByTwoPreparation(board, row, col, opp) +
           EvaluateClusterFormation(withOwn, row, col, own) +
           EvaluateSurroundingOpponent(withOwn, row, col, own) +
           EvaluateCriticalPosition(board, row, col, own) +
           CalculateDistanceToCenterScore(row, col);
}

// Pays 50000 when one opposing stone here would complete a square and also count as a potential
// square. This comes in addition to the blocking scores in EvaluatePlacement.
int HardAIStrategy::EvaluateDualTwoByTwoPreparation(const Board& board, int row, int col,
                                                    PieceType opp) const {
    if (!IsInBounds(row, col)) return 0;
    Board withOpp = board;
    withOpp(row, col) = opp;
    const bool dual =
        CheckForSquare(withOpp, row, col, opp) && CheckForPotentialSquare(withOpp, row, col, opp);
    return dual ? 50000 : 0;
}

// Adds 400 per own neighbour, 50 for each own stone next to such a neighbour, and 800 from three
// neighbours on. Two neighbours that touch each other and nothing else give 2 * 400 + 2 * 50 =
// 900, since each is seen once from the other.
int HardAIStrategy::EvaluateClusterFormation(const Board& board, int row, int col,
                                             PieceType own) const {
    int friends = 0;
    int score = 0;
    for (const Offset n : kEightNeighbours) {
        const int nr = row + n.dr;
        const int nc = col + n.dc;
        if (!IsInBounds(nr, nc) || board(nr, nc) != own) continue;
        ++friends;
        for (const Offset m : kEightNeighbours) {
            const int mr = nr + m.dr;
            const int mc = nc + m.dc;
            // Skips the rated cell itself, which borders each of its neighbours and would
            // otherwise add 50 for every one of them.
            if ((mr != row || mc != col) && IsInBounds(mr, mc) && board(mr, mc) == own) score += 50;
        }
    }
    score += friends * NEAR_FRIEND_SCORE;
    if (friends >= 3) score += FORM_CLUSTER_SCORE;
    return score;
}

// Rates each opposing stone next to the cell by how closed in it is. With the own stone in place,
// a corner stone has five sides off the board plus that stone, which makes six and pays the full
// 17000; an edge stone starts at 3 + 1 = 4 and pays half.
int HardAIStrategy::EvaluateSurroundingOpponent(const Board& board, int row, int col,
                                                PieceType own) const {
    const PieceType opp = OpponentOf(own);
    int score = 0;
    for (const Offset n : kEightNeighbours) {
        const int nr = row + n.dr;
        const int nc = col + n.dc;
        if (!IsInBounds(nr, nc) || board(nr, nc) != opp) continue;
        int hemmed = 0;  // off the board or own
        int open = 0;    // empty
        for (const Offset m : kEightNeighbours) {
            const int mr = nr + m.dr;
            const int mc = nc + m.dc;
            if (!IsInBounds(mr, mc) || board(mr, mc) == own)
                ++hemmed;
            else if (board(mr, mc) == PieceType::Empty)
                ++open;
        }
        if (hemmed >= 6)
            score += SURROUND_OPPONENT_PIECE_SCORE;
        else if (hemmed >= 4)
            score += SURROUND_OPPONENT_PIECE_SCORE / 2;
        else if (open <= 2 && hemmed >= 2)
            score += SURROUND_OPPONENT_PIECE_SCORE / 4;
    }
    return score;
}

int HardAIStrategy::EvaluateCriticalPosition(const Board& board, int row, int col,
                                             PieceType own) const {
    if (!IsInBounds(row, col)) return 0;
    Board withOwn = board;
    withOwn(row, col) = own;
    // Counts how many purposes the stone serves at once. One pays 4500, two pay 9000, and three or
    // four pay the full 18000, so combined purposes gain more than their share.
    const int roles = (CheckForSquare(withOwn, row, col, own) ? 1 : 0) +
                      (CheckForPotentialSquare(withOwn, row, col, own) ? 1 : 0) +
                      (CheckForLine(withOwn, row, col, own, 6) ? 1 : 0) +
                      (CheckForThreeInRow(withOwn, row, col, own) ? 1 : 0);
    switch (roles) {
        case 0:
            return 0;
        case 1:
            return CRITICAL_POSITION_SCORE / 4;
        case 2:
            return CRITICAL_POSITION_SCORE / 2;
        default:
            return CRITICAL_POSITION_SCORE;
    }
}

int HardAIStrategy::CalculateDistanceToCenterScore(int row, int col) const {
    // With boardSize 1, m would be 0 and the division below would be by zero.
    if (boardSize < 2) return 0;
    const float m = static_cast<float>(boardSize - 1);
    const float distance =
        std::fabs(static_cast<float>(row) - m / 2) + std::fabs(static_cast<float>(col) - m / 2);
    // Falls linearly with the row distance plus the column distance. With boardSize 5, m is 4 and
    // the centre is (2, 2), which gets 500; (1, 2) is 1 away and gets 3 / 4 * 500 = 375; a corner
    // is 4 away and gets 0.
    const float value = (m - distance) / m * static_cast<float>(CENTER_POSITION_SCORE);
    return static_cast<int>(value);
}

// ---- Movement evaluation ----------------------------------------------------------------------

HardAIStrategy::MovementBoardState HardAIStrategy::ComputeMovementBoardState(const Board& board,
                                                                             PieceType own) const {
    bool potentialSquare = false;
    int mostNeighbours = 0;
    for (const CellPos p : StonesOf(board, own)) {
        potentialSquare = potentialSquare || CheckForPotentialSquare(board, p.x, p.y, own);
        mostNeighbours = std::max(mostNeighbours, CountAdjacentEight(board, p.x, p.y, own));
    }
    if (potentialSquare && mostNeighbours >= 2) return MovementBoardState::ClusteredPreSquare;
    if (!potentialSquare && mostNeighbours <= 1) return MovementBoardState::Scattered;
    return MovementBoardState::Neutral;
}

int HardAIStrategy::EvaluateMove(const Board& after, int fromRow, int fromCol, int toRow, int toCol,
                                 PieceType own, const Board& before,
                                 MovementBoardState state) const {
    if (!IsInBounds(toRow, toCol) || !IsInBounds(fromRow, fromCol)) return 0;
    const PieceType opp = OpponentOf(own);
    const int centre = CalculateDistanceToCenterScore(toRow, toCol);
    const int cluster = EvaluateClusterFormation(after, toRow, toCol, own);
    int score = 0;

    if (state == MovementBoardState::Scattered) {
        // These amounts are added again in the return, so a scattered side counts cluster twice
        // and centre three times. Formation scores are left out in this state.
        score += cluster + SCATTER_CENTER_MULTIPLIER * centre;
        const int last = boardSize - 1;
        if (toRow == 0 || toRow == last || toCol == 0 || toCol == last)
            score -= SCATTER_EDGE_PENALTY;
    } else {
        // On a clustered board both square terms double: a completed square can pay 48000 and a
        // potential one 40000. Lines keep their normal scores.
        const int multiplier =
            state == MovementBoardState::ClusteredPreSquare ? CLUSTER_SQUARE_MULTIPLIER : 1;
        score += OwnFormationScore(after, toRow, toCol, own, multiplier);
        if (CheckForPotentialSquare(after, toRow, toCol, own))
            score += FORM_SQUARE_POTENTIAL_SCORE * multiplier;
    }

    Board vacated = after;
    vacated(fromRow, fromCol) = opp;
    if (CheckForSquare(vacated, fromRow, fromCol, opp)) {
        score += BLOCK_OPPONENT_SQUARE_SCORE;
    } else if (CheckForLine(vacated, fromRow, fromCol, opp, 6)) {
        if (HasUnprotectedPieces(vacated, own)) score += BLOCK_OPPONENT_WIN_SCORE;
    } else if (CheckForLine(vacated, fromRow, fromCol, opp, 3) &&
               HasUnprotectedPieces(vacated, own)) {
        score += BLOCK_OPPONENT_THREE_SCORE;
    }
    if (CheckForPotentialSquare(vacated, fromRow, fromCol, opp))
        score += BLOCK_OPPONENT_POTENTIAL_SCORE;

    return score + cluster + EvaluateSurroundingOpponent(after, toRow, toCol, own) +
           EvaluateCriticalPosition(before, toRow, toCol, own) +
           EvaluateChainRewardPotential(after, toRow, toCol, own) + centre;
}

int HardAIStrategy::EvaluateChainRewardPotential(const Board& board, int row, int col,
                                                 PieceType own) const {
    // Pays only for follow-ups to a move that completes a square or six itself; other moves get
    // nothing from this term.
    if (!CompletesReward(board, row, col, own)) return 0;
    Board probe = board;
    int score = 0;
    for (const CellPos p : StonesOf(board, own)) {
        if (p.x == row && p.y == col) continue;
        for (const Offset step : kOrthogonalSteps) {
            const int tr = p.x + step.dr;
            const int tc = p.y + step.dc;
            if (!IsInBounds(tr, tc) || probe(tr, tc) != PieceType::Empty) continue;
            // The stone is lifted before it is tested on its new cell, so it cannot count as part
            // of its own new formation. Both cells are restored afterwards, because the same copy
            // serves all stones and steps.
            probe(p.x, p.y) = PieceType::Empty;
            probe(tr, tc) = own;
            const bool chained = CompletesReward(probe, tr, tc, own);
            probe(tr, tc) = PieceType::Empty;
            probe(p.x, p.y) = own;
            if (chained) {
                score += 5000;
                // One successful step is enough, so each stone adds 5000 at most once, however
                // many ways it could move.
                break;
            }
        }
    }
    return score;
}

// ---- Removal evaluation -----------------------------------------------------------------------

int HardAIStrategy::EvaluateOpponentPiece(const Board& board, int row, int col,
                                          PieceType own) const {
    const PieceType opp = OpponentOf(own);
    // The bounds test must come first, since the next condition reads the cell. Returning here
    // also keeps INT_MIN out of the int sums below.
    if (!IsInBounds(row, col) || board(row, col) != opp ||
        PieceProtectionUtils::IsPieceProtected(board, row, col, opp))
        return INT_MIN;
    int score = CheckIfOpponentCanFormRewardNear(board, row, col, opp)
                    ? TRANSITION_IMMINENT_THREAT_BONUS
                    : 0;
    if (CountAdjacentPieces(board, row, col, own) >= 3) score += TRANSITION_SURROUNDED_PIECE_BONUS;
    score += EvaluateNetworkImportance(board, row, col, opp);
    // Half the centre score is at most 250, so it mainly separates stones that the larger bonuses
    // leave equal.
    return score + CalculateDistanceToCenterScore(row, col) / 2;
}

int HardAIStrategy::EvaluateNetworkImportance(const Board& board, int row, int col,
                                              PieceType type) const {
    if (!IsInBounds(row, col)) return 0;
    Board without = board;
    without(row, col) = PieceType::Empty;
    const int lost =
        CountPotentialStructures(board, type) - CountPotentialStructures(without, type);
    // Removing a stone can also raise the count: a full 2x2 block turns into three stones and a
    // gap, which makes `lost` negative. Such results become 0, while a stone that belongs to two
    // unfinished blocks and nothing else gives 2 * 8000 = 16000.
    return lost > 0 ? lost * TRANSITION_NETWORK_IMPORTANCE_BONUS : 0;
}

int HardAIStrategy::CountPotentialStructures(const Board& board, PieceType type) const {
    const int n = boardSize;
    int structures = 0;
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            int stones = 0;
            int empty = 0;
            for (const CellPos p :
                 {CellPos{r, c}, CellPos{r, c + 1}, CellPos{r + 1, c}, CellPos{r + 1, c + 1}}) {
                stones += board(p.x, p.y) == type ? 1 : 0;
                empty += board(p.x, p.y) == PieceType::Empty ? 1 : 0;
            }
            // The fourth cell must be empty; an opposing stone there means the block cannot be
            // finished.
            structures += (stones == 3 && empty == 1) ? 1 : 0;
        }
    }
    // Windows of six with five stones and one gap, along rows (horizontal) and columns.
    for (const bool horizontal : {true, false}) {
        for (int line = 0; line < n; ++line) {
            // Windows overlap, so one group can count more than once: five in a row with an empty
            // cell at both ends fills two windows. On boards smaller than six the loop does not
            // run.
            for (int start = 0; start + 6 <= n; ++start) {
                int stones = 0;
                int empty = 0;
                for (int k = start; k < start + 6; ++k) {
                    const PieceType cell = horizontal ? board(line, k) : board(k, line);
                    stones += cell == type ? 1 : 0;
                    empty += cell == PieceType::Empty ? 1 : 0;
                }
                structures += (stones == 5 && empty == 1) ? 1 : 0;
            }
        }
    }
    return structures;
}

int HardAIStrategy::CountSurroundingAIPiecesOrEdges(const Board& board, int row, int col,
                                                    PieceType own) const {
    int count = 0;
    for (const Offset n : kEightNeighbours) {
        const int nr = row + n.dr;
        const int nc = col + n.dc;
        // Sides off the board count as surrounded, so a corner stone starts at five and an edge
        // stone at three. The bounds test comes first to keep the board from being read outside.
        count += (!IsInBounds(nr, nc) || board(nr, nc) == own) ? 1 : 0;
    }
    return count;
}

// Puts an opposing stone on each empty neighbour in turn and asks whether it completes a square or
// six there. The stone at (row, col) need not belong to that formation itself.
bool HardAIStrategy::CheckIfOpponentCanFormRewardNear(const Board& board, int row, int col,
                                                      PieceType opp) const {
    Board probe = board;
    for (const Offset n : kEightNeighbours) {
        const int nr = row + n.dr;
        const int nc = col + n.dc;
        if (!IsInBounds(nr, nc) || probe(nr, nc) != PieceType::Empty) continue;
        probe(nr, nc) = opp;
        const bool reward = CompletesReward(probe, nr, nc, opp);
        probe(nr, nc) = PieceType::Empty;
        if (reward) return true;
    }
    return false;
}

// ---- Board tests ------------------------------------------------------------------------------

bool HardAIStrategy::CheckForPotentialSquare(const Board& board, int row, int col,
                                             PieceType type) const {
    if (type == PieceType::Empty) return false;
    for (const auto& block : kSquareBlocks) {
        const Offset o1 = block[0];
        const Offset o2 = block[1];
        const Offset d = block[2];
        if (!IsInBounds(row + d.dr, col + d.dc)) continue;  // the diagonal is the farthest cell
        const bool sides = IsSameUnmarkedPiece(board, row + o1.dr, col + o1.dc, type) &&
                           IsSameUnmarkedPiece(board, row + o2.dr, col + o2.dc, type);
        if (!sides) continue;
        if (IsEmptyAndUnmarked(board, row + d.dr, col + d.dc)) return true;
        if (IsSameUnmarkedPiece(board, row + d.dr, col + d.dc, type) &&
            IsEmptyAndUnmarked(board, row, col))
            return true;
    }
    return false;
}

bool HardAIStrategy::CheckForThreeInRow(const Board& board, int row, int col,
                                        PieceType type) const {
    // Without this, the runs below would match empty cells and report three of them as a line.
    if (type == PieceType::Empty) return false;
    auto run = [&](int dr, int dc) {
        int length = 0;
        for (int r = row + dr, c = col + dc; IsInBounds(r, c) && board(r, c) == type;
             r += dr, c += dc)
            ++length;
        return length;
    };
    // The cell itself counts as 1 without being read, so callers place the stone first. One
    // matching stone on each side gives 1 + 1 + 1 = 3. Rows and columns are tested separately and
    // marks play no part.
    return 1 + run(0, -1) + run(0, 1) >= 3 || 1 + run(-1, 0) + run(1, 0) >= 3;
}

// Unlike CountAdjacentPieces, this leaves marked stones out. It passes coordinates without a
// bounds test and relies on IsSameUnmarkedPiece to turn down cells off the board.
int HardAIStrategy::CountAdjacentEight(const Board& board, int row, int col, PieceType type) const {
    int count = 0;
    for (const Offset n : kEightNeighbours)
        count += IsSameUnmarkedPiece(board, row + n.dr, col + n.dc, type) ? 1 : 0;
    return count;
}

int HardAIStrategy::CountAdjacentPieces(const Board& board, int row, int col,
                                        PieceType type) const {
    int count = 0;
    for (const Offset n : kEightNeighbours) {
        const int nr = row + n.dr;
        const int nc = col + n.dc;
        count += (IsInBounds(nr, nc) && board(nr, nc) == type) ? 1 : 0;
    }
    return count;
}

bool HardAIStrategy::IsInSquare(const Board& board, int row, int col, PieceType type) const {
    if (!IsSameUnmarkedPiece(board, row, col, type)) return false;
    // All three other cells of a single block must match; matches spread over different blocks do
    // not make a square.
    return std::any_of(kSquareBlocks.begin(), kSquareBlocks.end(), [&](const auto& block) {
        return std::all_of(block.begin(), block.end(), [&](Offset o) {
            return IsSameUnmarkedPiece(board, row + o.dr, col + o.dc, type);
        });
    });
}

bool HardAIStrategy::IsInLine(const Board& board, int row, int col, PieceType type,
                              int lineLength) const {
    return LineThroughCell(board, row, col, type, lineLength);
}

bool HardAIStrategy::IsProtectedPiece(const Board& board, int row, int col, PieceType type) const {
    // A marked stone counts as unprotected even when it stands in a square or a line of six.
    if (IsMarked(row, col)) return false;
    return IsInSquare(board, row, col, type) || IsInLine(board, row, col, type, 6);
}

// Stops at the first unprotected stone. It returns false when there are no stones of the type, so
// OwnFormationScore then uses its small rewards.
bool HardAIStrategy::HasUnprotectedPieces(const Board& board, PieceType type) const {
    for (const CellPos p : StonesOf(board, type)) {
        if (!IsProtectedPiece(board, p.x, p.y, type)) return true;
    }
    return false;
}

}  // namespace game
