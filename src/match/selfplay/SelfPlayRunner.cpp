/*
 * Plays complete matches without a window, on a clock that moves only when the loop steps the
 * world. Each pass of PlayMatch picks a step length, steps the world, lets the bots act on the
 * board and then checks for an ending. Events from the GameManager are gathered in a Watch, while
 * the loop itself looks for matches that have stopped moving. World, scene and bots are shared by
 * successive matches, so each match seeds the random numbers and resets the bots first, and drops
 * its subscriptions at the end.
 */
#include "match/selfplay/SelfPlayRunner.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "match/ResumeRecordStore.h"
#include "match/selfplay/MatchScene.h"
#include "progress/GameSettings.h"

namespace game {

namespace {

// An unmarked, unprotected stone of `owner` is on the board.
bool HasTakeableStone(const GameManager& game, const BoardManager& board, Player owner,
                      bool markedCount) {
    // Stones are read from the BoardManager's cells and protection from the rules, by the same row
    // and column. With markedCount true, stones already marked count too: a marking turn is judged
    // on unmarked stones only, the transition phase and the stall check on both kinds.
    const GameRules* rules = game.GetGameRules();
    const int n = board.GetCurrentBoardDimension();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const PieceData* data = cells::Data(board.GetLogicalCell(r, c));
            if (!data || data->owner != owner || rules->IsPieceProtected(r, c)) continue;
            if (markedCount || !data->isMarked) return true;
        }
    }
    return false;
}

int TotalTurns(const GameRules& rules) {
    // The two sides' counts together, less two: counts of 5 and 4 give 7 turns.
    return rules.GetTurnCount(Player::Black) + rules.GetTurnCount(Player::White) - 2;
}

}  // namespace

// What one match has shown so far.
struct SelfPlayRunner::Watch {
    bool over = false;
    Player winner = Player::None;
    bool resigned = false;
    // Empty means no hang. The first reason found is kept, and later ones do not replace it.
    std::string hang;
    int removalTimeouts = 0;
    int botTimeouts = 0;
};

SelfPlayRunner::SelfPlayRunner(Config c)
    : config(c),
      world(std::make_unique<engine::World>()),
      blackBot(Player::Black, c.blackBot),
      whiteBot(Player::White,
               c.difficulty == AIDifficulty::Hard ? MatchBot::Kind::Hard : MatchBot::Kind::Easy) {
    // The scene is built into the world, and the settings are written before the first step so
    // that the managers start up with them.
    scene = std::make_unique<MatchScene>(*world);
    GameSettings& settings = scene->Settings();
    settings.SetBoardSize(config.size);
    settings.SetGameMode(config.mode);
    settings.SetAIDifficulty(config.difficulty);
    // An unset function leaves the GameManager's own factory as it is.
    if (config.computer) scene->Game().strategyFactory = config.computer;
    world->Step(0);  // the managers' first-active steps
}

SelfPlayRunner::~SelfPlayRunner() {
    // The scene's destructor removes its objects through the world, so the world has to go last.
    scene.reset();
    world.reset();
}

int SelfPlayRunner::NextStepFrames(const GameManager& game, double secondsToStall) const {
    const float frame = config.frameSeconds;
    // One frame at a time when skipping is off, or when the frame length is not positive and
    // cannot serve as a divisor below.
    if (!config.skipIdleFrames || frame <= 0) return 1;
    std::optional<double> wake = world->SecondsUntilNextWake();
    // Keeps the earliest of the times offered; an absent time changes nothing.
    const auto consider = [&wake](std::optional<double> seconds) {
        if (seconds && (!wake || *seconds < *wake)) wake = seconds;
    };
    if (game.IsTurnTiming()) consider(game.GetCurrentTurnTime());
    const GameRules* rules = game.GetGameRules();
    const GameState state = game.GetCurrentState();
    // The match controller looks every frame whether the computer is to start its turn.
    if (config.mode == GameMode::LocalVsAI && rules && !game.IsProcessingAITurn() &&
        rules->GetCurrentPlayer() == game.GetAIPlayer() && state != GameState::WaitingToStart &&
        state != GameState::GameOver)
        consider(0.0);
    // A change is saved for resuming in the next frame's Update.
    if (game.HasUnsavedMatchChange()) consider(0.0);
    consider(blackBot.SecondsUntilTap(game));
    if (config.mode != GameMode::LocalVsAI) consider(whiteBot.SecondsUntilTap(game));
    // This one is never absent, so wake is set from here on. The extra frame carries the clock
    // past the limit, because the stall test asks for more than noProgressSeconds and not for
    // equality.
    consider(std::max(secondsToStall, 0.0) + frame);
    // Whole frames, so that every wake-up falls on the frame it falls on when stepping.
    constexpr int MOST_FRAMES = 1200;
    // Rounds up to the frame on or after the wake-up: at 0.05 seconds a frame, 0.12 seconds is 2.4
    // frames and gives 3. The small deduction keeps rounding noise from adding a frame, so 2.00001
    // gives 2. A wake-up due now is raised to 1 by the clamp. A wait of 300.05 seconds, or 6001
    // frames, is cut to 1200, and later calls cover the rest.
    const double frames = std::ceil(*wake / frame - 1e-4);
    return static_cast<int>(std::clamp(frames, 1.0, double{MOST_FRAMES}));
}

const char* SelfPlayRunner::EndName(End end) {
    switch (end) {
        case End::Removal:
            return "removal";
        case End::Resignation:
            return "resignation";
        case End::Stall:
            return "stall";
        case End::Unfinished:
            return "unfinished";
        case End::Hang:
            return "hang";
    }
    return "unknown";
}

SelfPlayRunner::Outcome SelfPlayRunner::PlayMatch(int index) {
    // Seeded before the starting side is drawn. With seed 1, the match at index 4 starts from 5,
    // just like index 0 with seed 5.
    engine::Random::Seed(config.seed + static_cast<std::uint64_t>(index));
    GameManager& game = scene->Game();
    BoardManager& board = scene->Board();
    const bool againstComputer = config.mode == GameMode::LocalVsAI;
    blackBot.Reset();
    whiteBot.Reset();

    Watch watch;
    // Both handlers hold references to locals of this call, so they must be unsubscribed before it
    // returns. They are in place before StartGame so that no early event is missed.
    const engine::EventToken overToken =
        game.OnGameOver.Subscribe([&](Player winner, bool resigned) {
            watch.over = true;
            watch.winner = winner;
            watch.resigned = resigned;
        });
    const engine::EventToken timeoutToken =
        game.OnTurnTimedOut.Subscribe([&](Player player, GameState state) {
            // Against the computer this is the bot's turn; between two bots it is either side's. A
            // bot that runs out of time is counted and the match goes on.
            if (!againstComputer || player != game.GetAIPlayer()) {
                ++watch.botTimeouts;
                return;
            }
            // Counted apart and never called a hang, whether or not a stone could still be taken.
            if (state == GameState::RemovingAfterMove) {
                ++watch.removalTimeouts;
                return;
            }
            const GameRules& rules = *game.GetGameRules();
            const Player opponent = GameManager::GetOppositePlayer(player);
            // The computer has hung only if its time ran out while it had something legal to do. A
            // timeout with no legal action, or in a state not listed here, is let pass.
            bool legal = false;
            switch (state) {
                case GameState::PlacingPieces:
                    legal = !rules.GetAllValidPlacements().empty();
                    break;
                case GameState::Marking:
                    legal = HasTakeableStone(game, board, opponent, false);
                    break;
                case GameState::TransitionPhase:
                    legal = HasTakeableStone(game, board, opponent, true);
                    break;
                case GameState::MovingPieces:
                    legal = game.HasAnyValidMove(player);
                    break;
                default:
                    break;
            }
            if (legal && watch.hang.empty()) {
                watch.hang = std::string("the computer's turn ran out in ") + ToString(state);
            }
        });

    // As on the menu: against the computer the player picks who starts, locally it is drawn.
    const bool blackFirst = engine::Random::Value() > 0.5f;
    if (againstComputer) {
        game.SetPlayerFirstTurn(blackFirst);
    } else {
        game.SetFirstPlayer(blackFirst ? Player::Black : Player::White);
    }
    game.recordUnfinishedMatch = static_cast<bool>(config.onResumeRecord);
    // The GameManager is kept between matches, so its count is compared with the value at the
    // start and not with zero.
    int savesSeen = game.GetResumeSaveCount();
    // Looked at after each frame and after the bots' taps, which save too: so each save is seen
    // even when the next step spans many frames.
    const auto observeResumeSaves = [&] {
        if (config.onResumeRecord && game.GetResumeSaveCount() != savesSeen) {
            savesSeen = game.GetResumeSaveCount();
            config.onResumeRecord(engine::Prefs::GetString(ResumeRecordStore::KEY));
        }
    };
    game.StartGame();

    Outcome outcome;
    Board lastBoard = game.GetGameRules()->GetBoardStateCopy();
    // The clock counts whole frames, so that it reads the same whether frames are skipped or not.
    long long frameIndex = 0;
    double clock = 0;
    double lastChange = 0;
    // Stays negative until the placing phase is over, then holds the turn total at that point.
    int movingStart = -1;
    while (true) {
        const int frames = NextStepFrames(game, lastChange + config.noProgressSeconds - clock);
        frameIndex += frames;
        // Worked out anew from the frame count instead of summed up, so rounding errors do not
        // pile up over a long match.
        clock = static_cast<double>(frameIndex) * config.frameSeconds;
        const float step = static_cast<float>(frames) * config.frameSeconds;
        world->Step(step);
        ++outcome.frames;
        observeResumeSaves();
        blackBot.Act(game, board, step, config.frameSeconds);
        if (!againstComputer) whiteBot.Act(game, board, step, config.frameSeconds);
        observeResumeSaves();

        const GameRules& rules = *game.GetGameRules();
        // The GameManager reports the computer's turn as under way, but no sequence is running
        // that could complete it.
        if (againstComputer && game.IsProcessingAITurn() && !game.IsAITurnSequenceRunning() &&
            watch.hang.empty()) {
            watch.hang = std::string("the computer's turn never completed in ") +
                         ToString(game.GetCurrentState());
        }
        // Tested before the game-over flag, so a hang noticed in the frame that ends the match is
        // reported as a hang, without a winner.
        if (!watch.hang.empty()) {
            outcome.end = End::Hang;
            outcome.detail = watch.hang;
            break;
        }
        if (watch.over) {
            outcome.end = watch.resigned ? End::Resignation : End::Removal;
            outcome.winner = watch.winner;
            break;
        }
        // Set once, at the first look after placing. If 36 turns have been played by then, a later
        // total of 50 gives 14 moving turns.
        if (!rules.IsPlacingPhase() && movingStart < 0) movingStart = TotalTurns(rules);
        outcome.movingTurns = movingStart < 0 ? 0 : TotalTurns(rules) - movingStart;
        if (outcome.movingTurns >= config.maxMovingTurns) {
            outcome.end = End::Unfinished;
            outcome.detail = "moving-phase turn limit";
            break;
        }
        // Only a changed board restarts the no-progress time; turns that pass without changing it
        // do not.
        if (!(rules.CurrentBoard() == lastBoard)) {
            lastBoard = rules.CurrentBoard();
            lastChange = clock;
        } else if (clock - lastChange > config.noProgressSeconds) {
            // The causes are tried in turn: both sides blocked, one side blocked, then nothing
            // removable in the transition phase. The end stays a stall for these and is replaced
            // only when none of them fits.
            const bool blackBlocked = !game.HasAnyValidMove(Player::Black);
            const bool whiteBlocked = !game.HasAnyValidMove(Player::White);
            const bool nothingToTake = !HasTakeableStone(game, board, Player::Black, true) &&
                                       !HasTakeableStone(game, board, Player::White, true);
            outcome.end = End::Stall;
            if (blackBlocked && whiteBlocked) {
                outcome.detail = "both sides blocked";
            } else if (blackBlocked || whiteBlocked) {
                outcome.detail = "a blocked side has nothing to remove";
            } else if (game.GetCurrentState() == GameState::TransitionPhase && nothingToTake) {
                outcome.detail = "no stone can be removed";
            } else {
                // Nothing the rules allow explains it: the computer is stuck (or, between two
                // bots, a bot is).
                outcome.end = againstComputer ? End::Hang : End::Unfinished;
                outcome.detail = std::string("no progress in ") + ToString(game.GetCurrentState());
            }
            break;
        }
    }

    const GameRules& rules = *game.GetGameRules();
    // The figures are read before ExitToMenu, so that leaving the match cannot affect them.
    outcome.turns = TotalTurns(rules);
    outcome.blackRewards = game.GetBlackTotalRewards();
    outcome.whiteRewards = game.GetWhiteTotalRewards();
    outcome.virtualSeconds = game.GetTotalGameTime();
    outcome.removalTimeouts = watch.removalTimeouts;
    outcome.botTimeouts = watch.botTimeouts;
    game.OnGameOver.Unsubscribe(overToken);
    game.OnTurnTimedOut.Unsubscribe(timeoutToken);
    // Leaves the match (if it still runs) so the next one starts clean.
    if (game.GetCurrentState() != GameState::GameOver) game.ExitToMenu();
    return outcome;
}

}  // namespace game
