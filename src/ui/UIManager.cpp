#include "ui/UIManager.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::ShowGameMessage(const std::string& text) { display.gameMessage = text; }

void UIManager::ClearGameMessage() { display.gameMessage.clear(); }

void UIManager::UpdatePieceCount(int blackCount, int whiteCount) {
    display.blackCount = blackCount;
    display.whiteCount = whiteCount;
    display.pieceCountText = engine::Format("黑棋: {0}枚 | 白棋: {1}枚", blackCount, whiteCount);
}

void UIManager::UpdateTotalTime(float seconds) {
    display.totalGameTime = seconds;
    // Only the minutes and seconds components: an hour or more wraps.
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    display.totalGameTimeText = engine::Format("{0:D2}分{1:D2}秒", static_cast<int>(whole / 60 % 60),
                                               static_cast<int>(whole % 60));
}

void UIManager::SetPlayerCountdownFill(Player player, float fill) {
    const float clamped = std::clamp(fill, 0.f, 1.f);
    (player == Player::Black ? display.blackCountdownFill : display.whiteCountdownFill) = clamped;
}

void UIManager::ShowPlayerTurnIndicator(Player player, bool show) {
    const Player side = player == Player::Black ? Player::Black : Player::White;
    if (show) {
        display.glowingSide = side;
    } else if (display.glowingSide == side) {
        display.glowingSide = Player::None;
    }
}

void UIManager::UpdateGameOverStats(Player winner, float gameTime, int blackRewards,
                                    int whiteRewards, int /*blackRemoved*/, int /*whiteRemoved*/,
                                    float /*winRate*/) {
    display.gameOverWinner = winner;
    display.gameOverTime = gameTime;
    display.gameOverBlackRewards = blackRewards;
    display.gameOverWhiteRewards = whiteRewards;
}

void UIManager::ShowGameOver(Player winner, float gameTime) {
    engine::Log::Debug(std::string("显示游戏结束界面：") +
                       (winner == Player::Black ? "黑方获胜" : "白方获胜"));
    display.gameOverWinner = winner;
    display.gameOverTime = gameTime;
    activeScreen = Screen::GameOver;
}

void UIManager::ShowMainMenu() { activeScreen = Screen::MainMenu; }

}  // namespace game
