/*
 * Builds the game-over screen and stores its changeable widgets in UIManager, which fills them
 * after a match. Build places the result emblem, the headline and the two buttons, while
 * BuildTitleRows and BuildFigures fill the parchment between them. Most texts start empty or with
 * a dash. No handlers are attached here, and the root is left inactive.
 */
#include "app/scene/GameOverBuilder.h"

#include <string>

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/PlayerManager.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::ui::TextAnchor;

namespace {

constexpr float kPanelWidth = 960;
constexpr float kRowX = 40;
// The margin is taken off both sides: 960 - 2 * 40 = 880.
constexpr float kRowWidth = kPanelWidth - 2 * kRowX;

}  // namespace

engine::SceneObject* GameOverBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = kit.Screen(canvas, "GameOverPanel", &root);
    ui.resultImage = kit.Image(content, "resultImage", names::kVictory, {350, 80, 380, 380});
    // Both result pictures are stored up front, so the emblem can change by swapping sprites. The
    // image starts out with the victory one.
    ui.victorySprite = kit.Picture(names::kVictory);
    ui.defeatSprite = kit.Picture(names::kDefeat);
    ui.winnerText =
        UiKit::Label(content, "winnerText", "胜利", {0, 470, style::kWidth, 150}, style::kTitleSize,
                     style::kLacquerRed, TextAnchor::MiddleCenter, true);
    ui.subtitleText = UiKit::Label(content, "subtitleText", "", {0, 625, style::kWidth, 70},
                                   style::kBodySize + 2, style::kMutedInk);

    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {60, 730, kPanelWidth, 880})
            ->GetSceneObject();
    BuildTitleRows(panel);
    BuildFigures(panel);

    // The two buttons are laid out symmetrically on 1080 units: a margin of 90, a button of 420, a
    // gap of 60, the second button and 90 again.
    ui.mainMenuButton = kit.Button(content, "mainMenuButton", "返回主菜单", ButtonLook::Ivory,
                                   {90, 1670, 420, 130});
    ui.playAgainButton =
        kit.Button(content, "playAgainButton", "再来一局", ButtonLook::Gold, {570, 1670, 420, 130});
    root->SetActive(false);
    ui.gameOverPanel = root;
    return root;
}

// Fills the upper part of the parchment: the title with its score change, then the progress bar
// and its text. It also gives UIManager the icon for each title name.
void GameOverBuilder::BuildTitleRows(engine::SceneObject* panel) {
    engine::SceneObject* row =
        UiKit::Box(panel, "titleNormalContainer", {kRowX, 40, kRowWidth, 110});
    ui.titleNormalContainer = row;
    ui.playerTitleIcon = kit.Image(row, "playerTitleIcon", names::TitleIcon(0), {0, 10, 90, 90});
    ui.playerTitleText = UiKit::Label(row, "playerTitleText", "", {110, 0, 560, 110},
                                      style::kBodySize, style::kInk, TextAnchor::MiddleLeft, true);
    // Starts at 880 - 180 = 700, clear of the title text, which ends at 110 + 560 = 670.
    ui.titleScoreDeltaText =
        UiKit::Label(row, "titleScoreDeltaText", "", {kRowWidth - 180, 0, 180, 110},
                     style::kHeadingSize - 8, style::kInk, TextAnchor::MiddleRight, true);
    ui.titleProgressSlider =
        kit.Slider(panel, "titleProgressSlider", {kRowX, 170, kRowWidth, 26}, false);
    ui.titleProgressText = UiKit::Label(panel, "titleProgressText", "", {kRowX, 210, kRowWidth, 60},
                                        style::kSmallSize + 2, style::kMutedInk);
    const std::vector<PlayerManager::TitleData>& titles = PlayerManager::BuiltInTitles();
    // The position in the built-in list is the rank that selects the icon. Reordering that list
    // therefore changes which picture belongs to which name.
    for (int rank = 0; rank < static_cast<int>(titles.size()); ++rank) {
        ui.titleIconMappings.push_back(
            {titles[rank].titleName, kit.Picture(names::TitleIcon(rank))});
    }
    // The fallback is the icon of rank 0, the same one the title row starts with.
    ui.defaultTitleIcon = kit.Picture(names::TitleIcon(0));
}

// Fills the lower part of the parchment: the match result and time, the four lifetime figures and
// the coin reward.
void GameOverBuilder::BuildFigures(engine::SceneObject* panel) {
    UiKit::Rectangle(panel, "Divider", {kRowX, 298, kRowWidth, 3}, style::kDivider);
    ui.matchWinnerText =
        UiKit::Label(panel, "matchWinnerText", "", {kRowX, 325, kRowWidth, 64}, style::kBodySize,
                     style::kInk, TextAnchor::MiddleCenter, true);
    ui.gameTimeText = UiKit::Label(panel, "gameTimeText", "", {kRowX, 395, kRowWidth, 60},
                                   style::kBodySize - 2, style::kMutedInk);

    // Two columns of label and value.
    struct Cell {
        // The last two members point at UIManager's own pointer fields, so the loop below can
        // store each new label straight into its field.
        const char* label;
        const char* value;
        engine::ui::Text** labelText;
        engine::ui::Text** valueText;
    };
    const Cell cells[] = {
        {"totalWinsLabelText", "totalWinsValueText", &ui.totalWinsLabelText,
         &ui.totalWinsValueText},
        {"totalLossesLabelText", "totalLossesValueText", &ui.totalLossesLabelText,
         &ui.totalLossesValueText},
        {"winRateLabelText", "winRateValueText", &ui.winRateLabelText, &ui.winRateValueText},
        {"bestStreakLabelText", "bestStreakValueText", &ui.bestStreakLabelText,
         &ui.bestStreakValueText},
    };
    // Matched to cells by index, so both arrays must keep the same order and length.
    const char* labels[] = {"总胜场:", "总负场:", "胜率:", "最佳连胜:"};
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? 70.f : 500.f;
        // The integer division gives the row. Index 3 lands in the right column of row 1, at x =
        // 500 and y = 490 + 76 = 566, and ends at 630, before the coin row at 680.
        const float y = 490.f + static_cast<float>(i / 2) * 76;
        *cells[i].labelText =
            UiKit::Label(panel, cells[i].label, labels[i], {x, y, 210, 64}, style::kBodySize - 2,
                         style::kMutedInk, TextAnchor::MiddleLeft);
        *cells[i].valueText =
            UiKit::Label(panel, cells[i].value, "--", {x + 210, y, 180, 64}, style::kBodySize - 2,
                         style::kInk, TextAnchor::MiddleLeft, true);
    }

    // Label, icon and amount share one box, so the reward can be shown or hidden as a whole. The
    // box is centred in the panel: 180 + 600 + 180 = 960.
    engine::SceneObject* coins = UiKit::Box(panel, "coinRewardContainer", {180, 680, 600, 120});
    ui.coinRewardContainer = coins;
    UiKit::Label(coins, "Label", "获得金币", {0, 0, 220, 120}, style::kBodySize, style::kInk,
                 TextAnchor::MiddleRight, true);
    ui.coinRewardIcon = kit.Image(coins, "coinRewardIcon", names::kCoinIcon, {245, 15, 90, 90});
    ui.coinRewardText =
        UiKit::Label(coins, "coinRewardText", "", {355, 0, 245, 120}, style::kHeadingSize - 4,
                     style::kLacquerRed, TextAnchor::MiddleLeft, true);
}

}  // namespace game::scene
