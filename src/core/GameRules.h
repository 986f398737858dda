#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "core/GameRuleResult.h"
#include "core/GameRulesSnapshot.h"
#include "core/PositionRewardHistory.h"
#include "engine/Event.h"

namespace game {

// The rules engine of one match: the board, whose turn it is, the engine's copy of the match
// state, the per-player line reward bookkeeping and the reward trigger history. Events are
// raised synchronously inside the operations. Not copyable (it owns events).
class GameRules {
public:
    static constexpr int LINE_LENGTH = 6;
    static constexpr int LINE_REWARD_COUNT = 3;
    static constexpr int BLOCK_REWARD_COUNT = 1;
    static constexpr int MIN_PIECES_TO_PLAY = 4;

    // boardSize is the dimension (6 or 8; at most Board::MaxSize).
    GameRules(int boardSize, int lineRewardLimit);
    GameRules(const GameRules&) = delete;
    GameRules& operator=(const GameRules&) = delete;

    engine::Event<Board> OnBoardUpdated;
    engine::Event<Player> OnTurnChanged;
    engine::Event<RewardType, Player, int> OnRewardTriggered;
    engine::Event<Player, bool> OnGameOver;  // (winner, the loser resigned)
    engine::Event<std::string> OnGameMessage;

    // --- Set-up and state ---
    void ResetGame();
    Player GetCurrentPlayer() const { return currentPlayer; }
    GameState GetCurrentGameState() const { return currentGameState; }
    void ForceSetCurrentPlayer(Player player);
    void ForceSetGameState(GameState newState);
    Board GetBoardStateCopy() const { return boardState; }
    Board GetBoardState() const { return boardState; }
    // Without a copy, for callers that only look.
    const Board& CurrentBoard() const { return boardState; }
    // Replaces the cells with those of a board of the same size (positions for tutorials, tests
    // and analysis) and fires OnBoardUpdated; false and no change on a size mismatch.
    bool LoadBoardState(const Board& board);
    int GetBoardSize() const { return boardSize; }
    // Stored as given; one line reward per player, row and column is the rule.
    int GetLineRewardLimit() const { return lineRewardLimit; }
    bool IsPlacingPhase() const { return isPlacingPhase; }
    int GetCurrentTurnCount() const { return TurnCountOf(currentPlayer); }
    int GetTurnCount(Player player) const { return TurnCountOf(player); }
    const std::map<CellPos, PositionRewardHistory>& GetPositionRewardHistory() const {
        return positionRewardHistory;
    }

    // --- Saving and continuing a match ---
    GameRulesSnapshot TakeSnapshot() const;
    // Replaces the whole state with the snapshot's and raises no event. When the snapshot does
    // not fit this engine (size, line reward limit) or describes a state the rules cannot
    // continue, nothing changes: false, with the reason in `reason`.
    bool RestoreSnapshot(const GameRulesSnapshot& snapshot, std::string* reason = nullptr);

    static int GetPlayerIndex(Player player) { return player == Player::Black ? 0 : 1; }
    // "黑方" for Black, "白方" for every other value.
    static std::string GetPlayerNameCN(Player player);

    // --- Formations and protection (marked stones do not count) ---
    bool IsSamePieceAndNotMarked(int r, int c, PieceType pieceType) const;
    bool CheckForLine(int row, int col, PieceType pieceType, int requiredCount) const;
    bool CheckContinuousLine(int row, int col, PieceType pieceType, int requiredCount, int dr,
                             int dc) const;
    // (horizontal, vertical)
    std::pair<bool, bool> GetLineOrientations(int row, int col, PieceType pieceType,
                                              int requiredCount) const;
    bool CheckForSquare(int row, int col, PieceType pieceType) const;
    bool IsPieceProtected(int row, int col) const;
    // IsPieceProtected of every cell at once: Board::Bit of each protected stone.
    std::uint64_t ProtectedStones() const;
    bool IsBoardFull() const;

    // --- Placement and line rewards ---
    bool IsValidPlacement(int row, int col) const;
    std::vector<CellPos> GetAllValidPlacements() const;
    GameRuleResult PlacePiece(int row, int col);
    // Without a player: the current player.
    bool IsRowLineAvailable(int row, std::optional<Player> player = std::nullopt) const;
    bool IsColLineAvailable(int col, std::optional<Player> player = std::nullopt) const;
    // (rows, columns) still available to the player.
    std::pair<int, int> GetRemainingLineRewardsByLine(
        std::optional<Player> player = std::nullopt) const;
    bool CanTriggerRewardAtPosition(CellPos position, const std::string& pieceId,
                                    CellPos fromPosition);
    void RecordRewardTrigger(CellPos position, const std::string& pieceId, CellPos fromPosition);
    void DebugPrintRewardHistory() const;

    // --- Movement and turns ---
    bool MovePiece(int fromRow, int fromCol, int toRow, int toCol,
                   const std::string& pieceSpriteName);
    bool IsValidMove(int fromRow, int fromCol, int toRow, int toCol) const;
    std::vector<CellPos> GetValidMoves(int row, int col) const;
    // GetValidMoves is not empty (without building it).
    bool HasValidMove(int row, int col) const;
    std::vector<CellPos> GetAllPiecesOfCurrentPlayer() const;
    // One entry per stone with a move (the last destination in neighbour order), row-major.
    std::map<CellPos, CellPos> GetAllValidMovesForPlayer(Player player) const;
    void SwitchPlayer();
    bool TransitionToNextPhase(GameState nextState);
    bool HandleNoValidMovesForPlayer(Player player);

    // --- Removal and the end of a match ---
    bool RemovePiece(int row, int col, bool ignoreProtection = false,
                     bool ignoreColorCheck = false);
    int GetBlackPiecesCount() const { return boardState.Count(PieceType::Black); }
    int GetWhitePiecesCount() const { return boardState.Count(PieceType::White); }
    bool CompleteRewardAction(RewardType rewardType);
    // The side to act resigns; the other side wins.
    void Resign();
    void Resign(Player resigningSide);
    void Timeout();
    GameRuleResult RemovePieceDuringTransition(int row, int col, Player actor);
    GameRuleResult RemoveRandomPiece(Player actor);

private:
    struct RewardDecision {
        RewardType type = RewardType::None;
        int count = 0;
    };

    bool InBounds(int row, int col) const { return boardState.InBounds(row, col); }
    // Black's stones for Black, White's for any other player.
    static PieceType ColourOf(Player player) {
        return player == Player::Black ? PieceType::Black : PieceType::White;
    }
    int TurnCountOf(Player player) const {
        return player == Player::Black ? blackTurnCount : whiteTurnCount;
    }
    RewardDecision DecideReward(int row, int col, PieceType colour);
    void CheckForGameEnd();
    std::string FallbackPieceId();
    void FireBoardUpdated() { OnBoardUpdated.Raise(boardState); }

    using LineGrid = std::array<std::array<bool, Board::MaxSize>, 2>;

    Board boardState;
    int boardSize;
    int lineRewardLimit;
    LineGrid rowLineUsed{};
    LineGrid colLineUsed{};
    Player currentPlayer = Player::White;
    GameState currentGameState = GameState::PlacingPieces;
    bool isPlacingPhase = true;
    int blackTurnCount = 1;
    int whiteTurnCount = 1;
    std::map<CellPos, PositionRewardHistory> positionRewardHistory;
    // Keeps fallback identity keys unique even when the clock does not move between moves.
    std::int64_t lastFallbackTicks = 0;
};

}  // namespace game
