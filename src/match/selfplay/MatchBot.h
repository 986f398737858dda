#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/IAIStrategy.h"
#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

class BoardManager;
class GameManager;
class IAIStrategy;

// Plays one side of a match as a person would: when its side is to act it looks at the board,
// decides with a strategy and taps cells (only tappable ones reach the match), one tap per
// reaction time. When the strategy's choice is refused it tries the other tappable cells.
class MatchBot {
public:
    enum class Kind { Easy, Hard };

    MatchBot(Player side, Kind kind, float reactionSeconds = 0.2f);
    virtual ~MatchBot();
    MatchBot(const MatchBot&) = delete;
    MatchBot& operator=(const MatchBot&) = delete;

    // Call between frames with the time since the last call; taps at most once. When that time
    // spans skipped frames, `lastFrameSeconds` is the duration of the last one: a situation seen
    // for the first time began in it.
    void Act(GameManager& game, BoardManager& board, float deltaSeconds,
             float lastFrameSeconds = -1.f);
    // A new match: forget the previous one (and its strategy).
    void Reset();
    // Seconds until Act would tap, as far as the bot knows now (0: it has a new situation to look
    // at); none when it is not its turn or it has tried every cell of the current situation.
    std::optional<float> SecondsUntilTap(const GameManager& game) const;

    Player Side() const { return side; }
    int Taps() const { return taps; }
    // Decisions for which every candidate cell was tried without effect.
    int GaveUp() const { return gaveUp; }

    static std::optional<Kind> KindFromName(const std::string& name);

protected:
    // Taps a cell; false when the cell does not take taps. A bot that taps through the screen
    // (as a finger would) replaces it.
    virtual bool Tap(BoardManager& board, CellPos cell);

private:
    // What the bot last decided on; a change starts a new decision.
    struct Situation {
        GameState state = GameState::WaitingToStart;
        Player current = Player::None;
        Board board;
        CellPos selected = CellPos::None();
        int marks = 0;
        int owed = 0;
        int transitionRemovals = 0;
    };

    bool IsMyTurn(const GameManager& game) const;
    Situation Observe(const GameManager& game) const;
    // The match still shows what Observe saw in `seen` (compared in place, without a copy: the
    // bot asks every step).
    static bool StillShows(const GameManager& game, const Situation& seen);
    void EnsureStrategy(GameManager& game, const BoardManager& board);
    void Plan(GameManager& game, BoardManager& board);
    // Fills `tappable` with the cells that take taps now, row-major.
    void FindTappable(const BoardManager& board);

    Player side;
    Kind kind;
    float reactionSeconds;
    std::unique_ptr<IAIStrategy> strategy;
    const void* strategyRules = nullptr;  // the rules engine the strategy was set up for
    std::optional<std::vector<CellPos>> strategyMarks;  // the marks the strategy was told
    std::optional<Situation> situation;
    float waited = 0;
    bool planned = false;
    bool exhausted = false;
    std::vector<CellPos> candidates;  // cells to tap for the current situation, in order
    std::vector<CellPos> tappable;    // kept between decisions: no allocation per decision
    std::size_t next = 0;
    std::optional<Move> pendingMove;  // the move whose first tap selected its stone
    int taps = 0;
    int gaveUp = 0;
};

}  // namespace game
