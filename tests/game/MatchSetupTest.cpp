// Match set-up and lifecycle, messages by key, the turn clock and state changes.
#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/Prefs.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "support/MatchHarness.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

using Options = MatchHarness::Options;

// The first half looks at a match that was only set up. The second half starts it twice and leaves
// it, to show that set-ups do not pile up and that no clock runs while waiting.
TEST(MatchSetup, WaitsToStartWithAnEngineABoardAndTheSettingsCopied) {
    MatchHarness h(Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    GameManager& game = h.Game();
    EXPECT_EQ(game.GetCurrentState(), GameState::WaitingToStart);
    ASSERT_NE(game.GetGameRules(), nullptr);
    EXPECT_EQ(game.GetGameRules()->GetBoardSize(), 6);
    EXPECT_EQ(h.Board().GetCurrentBoardDimension(), 6);
    EXPECT_NE(game.GetAIStrategy(), nullptr);
    EXPECT_EQ(GameManager::Instance(), &game);
    // Every set-up rebuilds the board and keeps a single tap subscription.
    h.PressStart();
    h.PressStart();
    // With a second subscription left over from the first start, one tap would be handled twice.
    EXPECT_EQ(h.Board().OnBoardCellInteraction.SubscriberCount(), 1u);
    h.Game().ExitToMenu();
    // No clock runs before the start.
    h.Advance(40);
    // The 40 s are longer than a normal turn of 30 s, so a turn clock running by mistake would
    // have had time to run out.
    EXPECT_FLOAT_EQ(game.GetTotalGameTime(), 0.f);
    EXPECT_FALSE(game.IsTurnTiming());
}

// The last option switches casual mode on. It gives 120 s a turn against the computer, while a
// network match keeps 30 s although the setting is still on.
TEST(MatchSetup, CasualModeLengthensTheClockOnlyInLocalModes) {
    MatchHarness h(Options{BoardSize::Size6x6, GameMode::LocalVsAI, AIDifficulty::Easy, true});
    h.PressStart();
    EXPECT_TRUE(h.Game().IsCasualModeEnabled());
    EXPECT_FLOAT_EQ(h.Game().GetTurnDuration(), 120.f);
    h.Game().ExitToMenu();
    h.Settings().SetGameMode(GameMode::NetworkMatch);
    // The match works with its own copy of the settings, so a changed mode counts only after they
    // are loaded again.
    h.Game().LoadSettings();
    EXPECT_FALSE(h.Game().IsCasualModeEnabled());
    EXPECT_FLOAT_EQ(h.Game().GetTurnDuration(), 30.f);
}

TEST(MatchSetup, ComputerMovesFirstOnceThenBlackStartsAgain) {
    MatchHarness h(Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    // The choice is used up by the next start: the first PressStart gives White the move, and the
    // second, with no new choice before it, gives Black the move.
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_TRUE(h.Game().IsProcessingAITurn());
    EXPECT_TRUE(h.Game().IsAITurnSequenceRunning());
    EXPECT_EQ(h.Message(), "游戏开始");
    // Time enough for the computer's whole turn: one White stone is down and the turn has passed
    // to Black.
    h.Advance(1.1);
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 1);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_FALSE(h.Game().IsProcessingAITurn());

    h.PressStart();  // no new side choice
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
    // The stone of the first match is gone, so a start also empties the board.
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 0);
}

TEST(MatchSetup, MessagesByKeyShowTheFilledFallback) {
    MatchHarness h;
    GameManager& game = h.Game();
    // The text shown is the second argument with the later ones filled in by index: {0} becomes 黑方
    // and {1} becomes 2.
    game.ShowGameMessageById("RemoveRemain", "请{0}移除，还需 {1} 枚。", "黑方", 2);
    EXPECT_EQ(h.Message(), "请黑方移除，还需 2 枚。");
    // Two values fill only the indexes 0 and 1, so {3} has none. The whole text is then left as it
    // is, and even {0}, which could be filled, stays.
    game.ShowGameMessageById("RemoveRemain", "请{0}移除，还需 {3} 枚。", "黑方", 2);
    EXPECT_EQ(h.Message(), "请{0}移除，还需 {3} 枚。");  // malformed: shown unformatted
    game.ShowGameMessageById("", "走棋阶段开始，轮到{0}行动", "白方");
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到白方行动");
    // None gets White's name, so the name cannot be used to tell "no player" from White.
    EXPECT_EQ(game.GetPlayerNameCN(Player::None), "白方");
}

TEST(MatchSetup, ExitToMenuRebuildsOnlyWhenTheBoardSizeChanged) {
    MatchHarness h(Options{BoardSize::Size8x8});
    h.PressStart();
    h.Tap(3, 3);
    // Kept to tell a reset engine from a new one by its address. It is not used after the change
    // of size below, when the engine may have been replaced.
    const GameRules* before = h.Game().GetGameRules();
    h.Game().ExitToMenu();
    EXPECT_EQ(h.Game().GetGameRules(), before);  // same size: reset, not rebuilt
    EXPECT_EQ(h.State(), GameState::WaitingToStart);
    EXPECT_EQ(h.Ui().ActiveScreen(), UIManager::Screen::MainMenu);
    EXPECT_EQ(before->GetBlackPiecesCount(), 0);

    h.Settings().SetBoardSize(BoardSize::Size6x6);
    // Storing a size does not touch the board; leaving to the menu is what compares the sizes and
    // rebuilds.
    h.Game().ExitToMenu();
    EXPECT_EQ(h.Game().GetGameRules()->GetBoardSize(), 6);
    EXPECT_EQ(h.Board().GetCurrentBoardDimension(), 6);
}

TEST(MatchSetup, ChangingToTheSameStateDoesNothing) {
    MatchHarness h;
    int changes = 0;
    h.Game().OnGameStateChanged.Subscribe([&](GameState) { ++changes; });
    h.PressStart();
    EXPECT_EQ(changes, 1);  // WaitingToStart -> PlacingPieces
    // The first call takes the running match back to waiting, which is the second change. The next
    // call finds the state already there.
    h.Game().LoadSettings();
    h.Game().LoadSettings();  // already waiting: no second event
    EXPECT_EQ(changes, 2);
}

TEST(MatchClock, TurnRingAndMatchClock) {
    MatchHarness h;
    h.PressStart();
    // 15 s of a 30 s turn leave the ring half full. The tolerance allows for time moving in steps
    // of 0.25 s. White's ring stays at zero because it is Black's turn.
    h.Advance(15.0, 0.25f);
    const auto& display = h.Ui().Display();
    EXPECT_NEAR(display.blackCountdownFill, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(display.whiteCountdownFill, 0.f);
    EXPECT_EQ(display.totalGameTimeText, "00分15秒");
    // 3725 s are 1 hour, 2 minutes and 5 seconds. The text has no hours and the minutes start
    // again at 60, so 02分05秒 is shown and not 62分05秒.
    h.Ui().UpdateTotalTime(3725);
    EXPECT_EQ(h.Ui().Display().totalGameTimeText, "02分05秒");
    h.Ui().UpdatePieceCount(3, 0);
    EXPECT_EQ(h.Ui().Display().pieceCountText, "黑棋: 3枚 | 白棋: 0枚");
}

TEST(MatchClock, LeavingTheMatchSetsTheMatchClockBackToZero) {
    MatchHarness h;
    h.PressStart();
    // Runs the clock first, so the zero below comes from leaving and not from a clock that never
    // moved.
    h.Advance(5.0, 0.25f);
    h.Game().ExitToMenu();
    EXPECT_FLOAT_EQ(h.Game().GetTotalGameTime(), 0.f);
    EXPECT_EQ(h.Ui().Display().totalGameTimeText, "00分00秒");
}

TEST(MatchClock, PlacingTimeoutPassesTheTurnWithoutAStone) {
    MatchHarness h;
    h.PressStart();
    int timeouts = 0;
    // The event names the side whose time ran out and the phase it was in, not the side that moves
    // next.
    h.Game().OnTurnTimedOut.Subscribe([&](Player p, GameState s) {
        ++timeouts;
        EXPECT_EQ(p, Player::Black);
        EXPECT_EQ(s, GameState::PlacingPieces);
    });
    // Just past the 30 s limit, which leaves White's new turn only about 0.1 s old, so exactly one
    // timeout is expected.
    h.Advance(30.1, 0.1f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_TRUE(h.SawMessage("超时，轮到白方放置棋子"));
    EXPECT_EQ(h.Game().GetGameRules()->GetBlackPiecesCount(), 0);
    EXPECT_TRUE(h.Tappable(0, 0));
}

TEST(MatchLifecycle, StartClearsTheHandOverKeysOfAnEarlierMatch) {
    MatchHarness h;
    // Both keys are planted as if an earlier match had left them. If the start kept them, the
    // marking below could lead into a transition.
    engine::Prefs::SetInt("ShouldEnterTransitionAfterMarking", 1);
    engine::Prefs::SetInt("LastMovePlayer", 2);
    engine::Prefs::Save();
    h.PressStart();
    EXPECT_FALSE(h.HasPref("ShouldEnterTransitionAfterMarking"));
    EXPECT_FALSE(h.HasPref("LastMovePlayer"));
    // A marking of the new match ends in the placing phase, not in a transition.
    h.LoadBoard({"BBBBB.", "W.W.W.", "......", "......", "......", "......"});
    // The sixth stone completes Black's row and opens the marking. White has three stones, in
    // columns 0, 2 and 4, and the turn passes once they are marked.
    ASSERT_TRUE(h.Tap(0, 5));
    ASSERT_EQ(h.State(), GameState::Marking);
    h.Tap(1, 0);
    h.Tap(1, 2);
    h.Tap(1, 4);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::White);
}

TEST(MatchLifecycle, ANewMatchStopsThePendingWaitsOfTheOldOne) {
    MatchHarness h;
    h.PressStart();
    // A void placing reward: the turn would pass 1.5 s later.
    h.LoadBoard({"BBBBB.", "......", "......", "......", "......", "......"});
    // The finished row earns a reward, but there is no White stone on the board to mark, so the
    // reward is void.
    ASSERT_TRUE(h.Tap(0, 5));
    ASSERT_TRUE(h.SawMessage("对方棋子都在保护中，标记奖励作废！"));
    h.Advance(0.5);
    h.PressStart();
    // 0.5 s of the old wait had passed, so it would end 1 s after the new start. Running 2 s goes
    // beyond that moment, and Black must still be to move.
    h.Advance(2.0);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_FALSE(h.SawMessage("白方放置棋子"));
}

TEST(MatchLifecycle, ResetStopsTheAnnouncementOfTheEndedMatch) {
    MatchHarness h;
    h.PressStart();
    int announced = 0;
    h.Game().OnGameOver.Subscribe([&](Player, bool) { ++announced; });
    // Resigning ends the match at once but announces it later. The reset falls into that gap, so
    // the event must not come even after another second.
    h.PressResign();
    EXPECT_EQ(h.State(), GameState::GameOver);
    h.Game().ResetGame();
    h.Advance(1.0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(h.State(), GameState::WaitingToStart);
    EXPECT_EQ(h.Message(), "游戏已重置");
}

}  // namespace
