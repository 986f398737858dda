/*
 * Fills the result screen once a match has ended. ShowGameOver opens the panel, writes the
 * headline, picture, time, score change and a fixed coin amount, plays the sound and binds the two
 * buttons. UpdateGameOverStats adds the subtitle, title rows, totals and the coins passed in. Both
 * write the headline, picture, time and coin row, so the later call decides what those show. Each
 * judges victory by its own test, and the two tests can differ outside the two local modes.
 */
#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr engine::Color kScoreGainColor{0.2f, 0.8f, 0.35f, 1};
constexpr engine::Color kScoreLossColor{1, 0.23f, 0.19f, 1};

// Falls back to Black when there is no GameManager, so the victory tests still get a side to
// compare with.
Player HumanSide() {
    const GameManager* game = GameManager::Instance();
    return game ? game->GetHumanPlayer() : Player::Black;
}

// The mode comes from the stored settings, not from the match itself: the result is read by
// whatever mode is stored at the time of the call.
GameMode StoredMode() { return GameSettings::Instance()->GetGameMode(); }

// Six hex digits, no '#': the form the rich-text colour tags of these rows use.
std::string Hex6(const engine::Color& color) { return color.WithAlpha(1).ToHex().substr(1); }

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// Against the AI a victory is the human side winning; with two local players it is Black winning.
// In other modes nobody gets a victory here, whereas IsVictoryForScreen still counts a win by
// Black.
bool UIManager::IsVictoryForStats(Player winner) const {
    switch (StoredMode()) {
        case GameMode::LocalVsAI:
            return winner == HumanSide();
        case GameMode::LocalVsLocal:
            return winner == Player::Black;
        default:
            return false;
    }
}

bool UIManager::IsVictoryForScreen(Player winner) const {
    return StoredMode() == GameMode::LocalVsAI ? winner == HumanSide() : winner == Player::Black;
}

void UIManager::ShowResultImage(bool victory) {
    // Without a sprite the whole object is hidden, so no empty image is left on the panel. The
    // next call with a sprite switches it on again.
    if (!resultImage) return;
    const engine::Sprite* picture = victory ? victorySprite : defeatSprite;
    resultImage->sprite = picture;
    resultImage->GetSceneObject()->SetActive(picture != nullptr);
}

void UIManager::ShowGameTime(float gameTime) {
    // Fractions are cut off, and a negative or NaN time becomes 0 because neither is greater than
    // 0. For example, 125.7 gives 125, shown as 02 minutes and 05 seconds.
    const long long whole = gameTime > 0 ? static_cast<long long>(gameTime) : 0;
    SetText(gameTimeText,
            engine::Format("游戏时长：{0:00}分{1:00}秒", static_cast<int>(whole / 60 % 60),
                           static_cast<int>(whole % 60)));
}

void UIManager::UpdateGameOverStats(Player winner, float gameTime, int blackRewards,
                                    int whiteRewards, int /*blackRemoved*/, int /*whiteRemoved*/,
                                    float /*winRate*/) {
    display.gameOverWinner = winner;
    display.gameOverTime = gameTime;
    display.gameOverBlackRewards = blackRewards;
    display.gameOverWhiteRewards = whiteRewards;

    const bool victory = IsVictoryForStats(winner);
    ShowResultImage(victory);
    SetText(winnerText, victory ? "胜 利" : "惜 败");
    const std::vector<std::string>& subtitles = victory ? victorySubtitles : defeatSubtitles;
    // An empty list offers nothing to pick from, so the subtitle then keeps its earlier text.
    if (!subtitles.empty()) {
        SetText(subtitleText,
                subtitles[engine::Random::Range(0, static_cast<int>(subtitles.size()))]);
    }
    FillTitleRows();

    std::string winnerLine = std::string("获胜方: ") + (winner == Player::Black ? "黑子" : "白子");
    // Only against the AI is there one human side, so only then is the winner marked as ours or
    // the opponent's.
    if (StoredMode() == GameMode::LocalVsAI) {
        winnerLine += std::string(" ") + (winner == HumanSide() ? "(我方)" : "(对方)");
    }
    SetText(matchWinnerText, winnerLine);
    ShowGameTime(gameTime);
    FillStatisticsRows();
    if (playAgainButton) {
        SetText(playAgainButton->GetSceneObject()->GetComponentInChildren<engine::ui::Text>(true),
                victory ? "再来一局" : "重整旗鼓");
    }
    UpdateCoinRewardDisplay(victory, Player::None, blackRewards, whiteRewards);
}

// The main player's title, the device's title score and the way to the next title.
void UIManager::FillTitleRows() {
    const PlayerManager* players = PlayerManager::Existing();
    const StatsManager* stats = StatsManager::Existing();
    const PlayerData* main = players ? players->GetMainPlayer() : nullptr;
    // Leaves before any widget is touched: without both managers and a main player, the title rows
    // stay as they were.
    if (!players || !stats || !main) return;
    const std::string& title = main->title;
    const int score = stats->GetStats().TitleScore();
    const std::vector<PlayerManager::TitleData>& titles = players->GetTitleSystem();

    SetPanelActive(titleNormalContainer, true);
    if (playerTitleText) {
        const bool known = std::any_of(titles.begin(), titles.end(),
                                       [&](const auto& entry) { return entry.titleName == title; });
        // A title the table does not know came from the store: shown as it is, never as markup.
        playerTitleText->supportRichText = known;
        playerTitleText->text = known ? "当前称谓：<color=#" + Hex6(players->GetTitleColor(title)) +
                                            ">" + title + "</color>"
                                      : "当前称谓：" + title;
    }
    if (playerTitleIcon) {
        const engine::Sprite* icon = nullptr;
        for (const TitleIconMapping& mapping : titleIconMappings) {
            // A mapping that names the title but has no icon is passed over, so a later mapping or
            // the default icon can still supply one.
            if (mapping.titleName == title && mapping.icon) {
                icon = mapping.icon;
                break;
            }
        }
        if (!icon) icon = defaultTitleIcon;
        playerTitleIcon->sprite = icon;
        playerTitleIcon->preserveAspect = true;
        playerTitleIcon->SetEnabled(icon != nullptr);
        playerTitleIcon->GetSceneObject()->SetActive(icon != nullptr);
    }

    const PlayerManager::TitleData* next = nullptr;
    // Stays 0 for a title that is not in the table, so progress is then measured from zero.
    int current = 0;
    for (const PlayerManager::TitleData& entry : titles) {
        if (entry.titleName == title) current = entry.requiredEffectiveWins;
        // Takes the first entry in table order above the score, which is the nearest one only if
        // the table is sorted by ascending requirement.
        if (!next && entry.requiredEffectiveWins > score) next = &entry;
    }
    if (next) {
        SetText(titleProgressText,
                engine::Format("距离 <color=#{0}>{1}</color> 还需 {2} 积分", Hex6(next->titleColor),
                               next->titleName, next->requiredEffectiveWins - score));
        const int span = next->requiredEffectiveWins - current;
        // Share of the way from the current title to the next. With 10 wins required for the
        // current title, 20 for the next and a score of 15, this is 5 / 10 = 0.5, and 5 points
        // remain. A span of zero or less would make the division meaningless and counts as full. A
        // score below the current title's requirement gives a negative share, which the clamp
        // turns into 0.
        const float progress = span > 0 ? static_cast<float>(score - current) / span : 1.f;
        if (titleProgressSlider) titleProgressSlider->SetValue(std::clamp(progress, 0.f, 1.f));
    } else {
        SetText(titleProgressText, "已达到最高称谓！");
        if (titleProgressSlider) titleProgressSlider->SetValue(1);
    }
}

// Totals after this match was recorded.
void UIManager::FillStatisticsRows() {
    const StatsManager* stats = StatsManager::Existing();
    // Without statistics even the labels stay untouched, so labels and values change together.
    if (!stats) return;
    SetText(totalWinsLabelText, "总胜场:");
    SetText(totalLossesLabelText, "总负场:");
    SetText(winRateLabelText, "胜率:");
    SetText(bestStreakLabelText, "最佳连胜:");
    SetText(totalWinsValueText, engine::Format("{0}局", stats->GetWins()));
    SetText(totalLossesValueText, engine::Format("{0}局", stats->GetLosses()));
    SetText(winRateValueText, engine::Format("{0:P1}", stats->GetWinRate()));
    SetText(bestStreakValueText, engine::Format("{0}局", stats->GetBestWinStreak()));
}

void UIManager::UpdateCoinRewardDisplay(bool isPlayerVictory, Player /*winner*/, int blackRewards,
                                        int whiteRewards) {
    // A loss hides the whole row, whatever rewards were passed in.
    if (!isPlayerVictory) {
        SetPanelActive(coinRewardContainer, false);
        return;
    }
    SetPanelActive(coinRewardContainer, true);
    // White's reward is shown only when the human plays White against the AI. With rewards of 5
    // for Black and 20 for White, that player sees +20. With two local players a victory means
    // Black won, so Black's reward is the right one.
    const bool humanIsWhite = StoredMode() == GameMode::LocalVsAI && HumanSide() != Player::Black;
    SetText(coinRewardText, engine::Format("+{0}", humanIsWhite ? whiteRewards : blackRewards));
    if (coinRewardIcon) coinRewardIcon->GetSceneObject()->SetActive(true);
}

void UIManager::ShowGameOver(Player winner, float gameTime) {
    engine::Log::Debug([&] {
        return std::string("显示游戏结束界面：") +
               (winner == Player::Black ? "黑方获胜" : "白方获胜");
    });
    display.gameOverWinner = winner;
    display.gameOverTime = gameTime;
    // Opens the panel first; the rows below are then filled on the screen that is already showing.
    ShowOnly(gameOverPanel, Screen::GameOver);

    const bool victory = IsVictoryForScreen(winner);
    SetText(winnerText, victory ? "胜利" : "惜败");
    ShowResultImage(victory);
    ShowGameTime(gameTime);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(victory ? audio->gameWinSFX : audio->gameLoseSFX);
    }
    if (titleScoreDeltaText) {
        // A fixed step of one up or down that depends on the victory test alone; no score is read
        // here.
        titleScoreDeltaText->text = victory ? "+1" : "-1";
        titleScoreDeltaText->color = victory ? kScoreGainColor : kScoreLossColor;
    }
    SetPanelActive(coinRewardContainer, true);
    // Here the row is shown after a loss too, with the match constants rather than the rewards of
    // each side that UpdateCoinRewardDisplay uses.
    SetText(coinRewardText, engine::Format("+{0}", victory ? GameManager::MATCH_WIN_COINS
                                                           : GameManager::MATCH_LOSS_COINS));
    if (coinRewardIcon) coinRewardIcon->GetSceneObject()->SetActive(true);
    // Leaving a finished match clears it, so the next match screen shows nothing of it.
    BindButtonWithClick(mainMenuButton, [this] { ExitToMenu(); });
    BindButtonWithClick(playAgainButton, [this] { RestartGame(); });
    UpdateCoinsUI();
}

}  // namespace game
