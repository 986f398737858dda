#pragma once

#include <string>

#include "core/GameEnums.h"
#include "engine/Component.h"

namespace game {

// The app's screen controller. For now it keeps what the match tells it (the message line, the
// counts, the clocks, whose turn it is, the game-over result and which screen is up); the screens'
// widgets attach to these same operations.
class UIManager : public engine::Component {
public:
    enum class Screen { None, MainMenu, Game, GameOver };

    // What the match screen and the game-over screen would show.
    struct MatchDisplay {
        std::string gameMessage;
        int blackCount = 0;
        int whiteCount = 0;
        std::string pieceCountText;
        float totalGameTime = 0;
        std::string totalGameTimeText;
        float blackCountdownFill = 0;
        float whiteCountdownFill = 0;
        Player glowingSide = Player::None;
        Player gameOverWinner = Player::None;
        float gameOverTime = 0;
        int gameOverBlackRewards = 0;
        int gameOverWhiteRewards = 0;
    };

    static UIManager* Instance() { return instance; }

    void ShowGameMessage(const std::string& text);
    void ClearGameMessage();
    void UpdatePieceCount(int blackCount, int whiteCount);
    void UpdateTotalTime(float seconds);
    void SetPlayerCountdownFill(Player player, float fill);
    void UpdateTurnInfo(Player player) { ShowPlayerTurnIndicator(player, true); }
    void ShowPlayerTurnIndicator(Player player, bool show);
    void UpdateGameOverStats(Player winner, float gameTime, int blackRewards, int whiteRewards,
                             int blackRemoved, int whiteRemoved, float winRate);
    void ShowGameOver(Player winner, float gameTime);
    void ShowMainMenu();

    const MatchDisplay& Display() const { return display; }
    Screen ActiveScreen() const { return activeScreen; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    MatchDisplay display;
    Screen activeScreen = Screen::None;

    static UIManager* instance;
};

}  // namespace game
