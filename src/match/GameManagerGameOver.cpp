// Resignation, the end-of-match handler and the pause before the result is announced.
#include "ai/AILearningSystem.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "core/GameRules.h"
#include "economy/CoinManager.h"
#include "economy/CoinReasons.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/GameManager.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;
using engine::Log;

namespace {

constexpr double ANNOUNCEMENT_DELAY_SECONDS = 0.75;

}  // namespace

// Acts only on a match in progress. The clock is stopped first, so no timeout can follow the
// surrender, and the rules are told who gave up.
void GameManager::ResignGame() {
    if (currentState == GameState::WaitingToStart || currentState == GameState::GameOver) return;
    isTurnTiming = false;
    if (!gameRules) return;
    // Against the computer the button is the player's own surrender, whoever is to act.
    gameRules->Resign(gameMode == GameMode::LocalVsAI ? GetHumanPlayer()
                                                      : gameRules->GetCurrentPlayer());
}

// Settles an ended match in a fixed order: stop its sequences, enter GameOver, drop the saved
// match, record the result, save, then schedule the announcement. Entering GameOver early is what
// makes the check at the top turn away a repeated event.
void GameManager::OnGameOverHandler(Player winner, bool isResigned) {
    // The result of a match is recorded once.
    if (currentState == GameState::GameOver) {
        Log::Warning("[GameManager.OnGameOverHandler] 本局已结束，忽略重复的结束事件");
        return;
    }
    isTurnTiming = false;
    if (isResigned) PlaySfx(&AudioManager::gameLoseSFX);
    // Nothing of the ended match may act after its end (a pending computer step, a reward pause).
    StopMatchSequences();
    // A stopped step can no longer clear the flag itself.
    isProcessingAITurn = false;
    ChangeGameState(GameState::GameOver);
    // Deleted before the result's first save, which then commits both: an ended match is
    // never offered again nor counted twice.
    ForgetUnfinishedMatch(false);

    RecordResult(winner);
    if (PlayerManager* players = PlayerManager::Existing()) players->RecordGameResult(winner);
    if (gameMode == GameMode::LocalVsAI && learningSystem) {
        // Rewards are arranged by winner, not by colour: if Black has 3, White has 1 and White
        // wins, winnerRewards is 1 and otherRewards is 3.
        const int winnerRewards = winner == Player::Black ? blackTotalRewards : whiteTotalRewards;
        const int otherRewards = winner == Player::Black ? whiteTotalRewards : blackTotalRewards;
        // The first argument says whether the computer won, whereas NotifyGameEnd below is told
        // whether Black won. The two must not be interchanged.
        learningSystem->EndGame(winner == aiPlayer, winnerRewards, otherRewards);
        LogDebug([&] { return learningSystem->GetLearningReport(); });
        if (HardAIStrategyWithMinimax* hard = HardStrategy()) {
            hard->NotifyGameEnd(winner == Player::Black, winnerRewards, otherRewards);
        }
    }

    // Saved before the announcement's pause, so the recorded result does not depend on that
    // sequence running to its end.
    engine::Prefs::Save();

    StopSequence(gameOverSequence);
    gameOverSequence = StartSequence(DelayedGameOverSequence(winner, isResigned));
}

// The statistics count every match from the device player's side.
void GameManager::RecordResult(Player winner) {
    StatsManager* stats = StatsManager::Existing();
    if (!stats) return;
    const Player human = GetHumanPlayer();
    // The starting values count Black as the player, which suits two people on one device. The
    // branch against the computer swaps the rewards if the human is White: with Black at 2 and
    // White at 5, the player gets 5 and the opponent 2.
    bool isPlayerWin = false;
    int playerRewards = blackTotalRewards;
    int opponentRewards = whiteTotalRewards;
    std::string opponentName = "对手";
    // Stays empty except in matches against the computer, so the statistics can tell that no
    // difficulty applied.
    std::optional<AIDifficulty> difficulty;
    switch (gameMode) {
        case GameMode::LocalVsAI:
            isPlayerWin = winner == human;
            playerRewards = human == Player::Black ? blackTotalRewards : whiteTotalRewards;
            opponentRewards = human == Player::Black ? whiteTotalRewards : blackTotalRewards;
            opponentName = "AI";
            difficulty = aiDifficulty;
            break;
        case GameMode::LocalVsLocal:
            isPlayerWin = winner == Player::Black;
            opponentName = "玩家2";
            break;
        case GameMode::NetworkMatch:
            break;
    }
    stats->RecordGame(isPlayerWin, winner, gameMode, totalGameTime, playerRewards, opponentRewards,
                      0, 0, opponentName, difficulty);
    Log::Debug(std::string("[GameManager] 游戏数据已记录到StatsManager: 玩家") +
               (isPlayerWin ? "胜" : "负"));
}

// Announces a result that has already been recorded. The message, the event, the result screen and
// the coins wait for the pause, while the statistics do not.
engine::Sequence GameManager::DelayedGameOverSequence(Player winner, bool isResigned) {
    Log::Debug([&] {
        return Format("[GameManager.DelayedGameOverSequence] 胜者={0}, 认输={1}", ToString(winner),
                      isResigned ? "True" : "False");
    });
    co_await engine::WaitSeconds(ANNOUNCEMENT_DELAY_SECONDS);
    // An invalid handle after the wait means the match was reset meanwhile, and announcing the old
    // result would disturb the new one.
    if (!gameOverSequence.IsValid()) {
        Log::Warning("[GameManager.DelayedGameOverSequence] 游戏已重置，取消结束公告");
        co_return;
    }
    // Has no effect when the match is still in GameOver, since ChangeGameState returns early for
    // an unchanged state.
    ChangeGameState(GameState::GameOver);
    if (isResigned) {
        // The resigning side is the one that did not win, so a win for Black is announced as
        // White's resignation.
        ShowGameMessage(winner == Player::Black ? "白方认输，黑方胜！" : "黑方认输，白方胜！");
    } else {
        ShowGameMessage(winner == Player::Black ? "黑方获胜！" : "白方获胜！");
    }
    OnGameOver.Raise(winner, isResigned);
    Log::Debug([&] {
        return Format("黑方奖励次数: {0}, 白方奖励次数: {1}", blackTotalRewards, whiteTotalRewards);
    });
    Log::Debug([&] { return Format("总游戏时长: {0:0.0}秒", totalGameTime); });
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateGameOverStats(winner, totalGameTime, blackTotalRewards, whiteTotalRewards, 0, 0,
                                0.f);
        ui->ShowGameOver(winner, totalGameTime);
    }
    if (CoinManager* wallet = CoinManager::Instance()) {
        wallet->AddCoins(winner == GetHumanPlayer() ? MATCH_WIN_COINS : MATCH_LOSS_COINS,
                         CoinReasons::MatchWin);
    }
    // Cleared at the end so that the handle no longer stands for a pending announcement.
    gameOverSequence = {};
}

}  // namespace game
