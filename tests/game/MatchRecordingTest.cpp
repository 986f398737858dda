// Every finished match counts: statistics, history, titles and the coins of the match.
#include <gtest/gtest.h>

#include "core/GameRules.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/selfplay/MatchScene.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "support/MatchHarness.h"
#include "support/ScriptedStrategy.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// Labels for the screen controller's card and game-over rows (the harness builds none).
struct Labels {
    engine::SceneObject* root;
    // Creates a text component for each listed field and stores its pointer in the screen
    // controller. The tests build the labels before the match starts, so that texts written from
    // then on have somewhere to go.
    explicit Labels(MatchHarness& h) : root(h.World().World().CreateObject("Labels")) {
        UIManager& ui = h.Ui();
        // The list holds the addresses of the controller's pointers, so assigning through field
        // changes the controller and not a local copy.
        for (engine::ui::Text** field :
             {&ui.blackPlayerCard.titleText, &ui.blackPlayerCard.winRateText,
              &ui.blackPlayerCard.nameText, &ui.whitePlayerCard.nameText,
              &ui.whitePlayerCard.titleText, &ui.playerTitleText, &ui.titleProgressText,
              &ui.totalWinsValueText, &ui.totalLossesValueText, &ui.winRateValueText,
              &ui.bestStreakValueText, &ui.totalWinsLabelText}) {
            *field = root->CreateChild("Label")->AddComponent<engine::ui::Text>();
        }
    }
};

int Coins(MatchHarness& h) { return h.Scene().Wallet().Balance(); }

}  // namespace

TEST(MatchRecording, AWinAgainstTheComputerIsRecordedAtOnceAndPaysFiveCoinsAfterThePause) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    const Labels labels(h);
    h.UseScriptedStrategy();
    h.PressStart();
    // The human (Black) makes a square and marks one of the computer's stones.
    h.Scripted()->placements = {{5, 5}, {5, 3}, {3, 5}, {5, 1}};
    // The four taps build the square (0,0), (0,1), (1,0), (1,1). The computer answers the first
    // three at (5,5), (5,3) and (3,5); the fourth completes the square, so Black marks before the
    // computer can place again. The inner loop waits for Black's turn, for at most 600 steps.
    for (const auto& [row, col] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        for (int i = 0; i < 600 && h.Current() != Player::Black; ++i)
            h.Step();
        ASSERT_TRUE(h.Tap(row, col));
    }
    ASSERT_TRUE(h.Tap(5, 5));  // the mark
    const StatsManager& stats = h.Scene().Stats();
    EXPECT_EQ(stats.GetTotalGames(), 0);
    EXPECT_EQ(h.Ui().blackPlayerCard.titleText->text, "学徒");

    // The computer gives up.
    h.Game().GetGameRules()->Resign(Player::White);
    // The resignation went straight to the rules because in this mode the resign button gives up
    // for the human, which would record a loss.
    ASSERT_EQ(h.State(), GameState::GameOver);
    EXPECT_EQ(stats.GetWins(), 1);
    // The dereference needs the record to exist already: it is written when the state turns to
    // GameOver, before any time passes.
    const GameRecord record = *stats.GetLastGame();
    EXPECT_TRUE(record.isWin);
    EXPECT_EQ(record.winner, Player::Black);
    // The one reward is the square that Black made while placing.
    EXPECT_EQ(record.playerRewards, 1);
    EXPECT_EQ(record.opponentRewards, 0);
    EXPECT_EQ(record.GetOpponentInfo(), "AI (简单)");
    EXPECT_EQ(record.playerAvatarId, h.Scene().Players().GetMainPlayer()->avatarId);
    // The cards show the titles and the device's win rate at once.
    EXPECT_EQ(h.Ui().blackPlayerCard.winRateText->text, "胜率: 100%");
    EXPECT_EQ(h.Ui().whitePlayerCard.titleText->text, "学徒");  // the computer, no longer "电脑"
    EXPECT_EQ(Coins(h), 0);

    // The record is complete by now but the coins wait for the pause, so the balance is still zero
    // at 0.7 seconds and paid at 0.8.
    h.Advance(0.7);
    EXPECT_EQ(Coins(h), 0);
    h.Advance(0.1);
    EXPECT_EQ(Coins(h), GameManager::MATCH_WIN_COINS);
    // The payout is also written to the preferences, not only to the wallet in memory.
    EXPECT_EQ(h.PrefInt("CoinsBalance"), 5);
    const UIManager& ui = h.Ui();
    // Checks only the beginning of the text, so the colour value behind the "#" may change without
    // breaking the test.
    EXPECT_EQ(ui.playerTitleText->text.rfind("当前称谓：<color=#", 0), 0u);
    EXPECT_NE(ui.playerTitleText->text.find(">学徒</color>"), std::string::npos);
    EXPECT_NE(ui.titleProgressText->text.find(">弟子</color> 还需 4 积分"), std::string::npos);
    EXPECT_EQ(ui.totalWinsLabelText->text, "总胜场:");
    EXPECT_EQ(ui.totalWinsValueText->text, "1局");
    EXPECT_EQ(ui.totalLossesValueText->text, "0局");
    // This panel prints one decimal place, while the player card shows the same rate as "100%".
    EXPECT_EQ(ui.winRateValueText->text, "100.0%");
    EXPECT_EQ(ui.bestStreakValueText->text, "1局");
    h.Advance(2.0);
    EXPECT_EQ(Coins(h), 5);  // once
    EXPECT_EQ(stats.GetTotalGames(), 1);
}

TEST(MatchRecording, WhiteWinningATwoPlayerMatchIsALossAgainstPlayerTwoWithOneCoin) {
    MatchHarness h;
    const Labels labels(h);
    h.PlayIntoMovingPhase();
    EXPECT_EQ(h.Ui().whitePlayerCard.nameText->text, "玩家2");
    h.PressResign();  // Black is to move
    // Read before time advances, which shows that a two-player match is also recorded at once.
    const GameRecord record = *h.Scene().Stats().GetLastGame();
    // Win and loss are counted from Black's side even with two people at one device, so White's
    // victory is stored as a loss.
    EXPECT_FALSE(record.isWin);
    EXPECT_EQ(record.winner, Player::White);
    EXPECT_EQ(record.opponentName, "玩家2");
    EXPECT_EQ(record.gameMode, GameMode::LocalVsLocal);
    EXPECT_EQ(h.Scene().Stats().GetStats().lossesVsLocal, 1);
    h.Advance(0.8);
    EXPECT_EQ(Coins(h), GameManager::MATCH_LOSS_COINS);
    EXPECT_EQ(h.Ui().winRateValueText->text, "0.0%");
}

TEST(MatchRecording, AResetDuringThePauseKeepsTheRecordButPaysNothing) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.PressStart();
    h.PressResign();
    EXPECT_EQ(h.Scene().Stats().GetLosses(), 1);
    // 0.4 seconds falls inside the pause, after the record is written and before the coins are due
    // at 0.7 to 0.8 seconds.
    h.Advance(0.4);
    h.Game().ResetGame();
    // Runs well past the moment of payment, so a payout that survived the reset would show up in
    // the balance.
    h.Advance(2.0);
    EXPECT_EQ(Coins(h), 0);
    // The missing key shows that no balance was saved at all, not even a zero.
    EXPECT_FALSE(h.HasPref("CoinsBalance"));
    EXPECT_EQ(h.Scene().Stats().GetLosses(), 1);
    EXPECT_EQ(h.Scene().Stats().GetAllGameHistory().size(), 1u);
}
