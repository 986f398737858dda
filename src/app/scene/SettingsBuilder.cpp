/*
 * Builds the settings screen and stores its controls in the UIManager, which is how other code
 * reaches them. Build makes the screen, title, panel and close button, and BuildRows fills the
 * panel from top to bottom. Rows are placed by fixed offsets, so changing the height of one means
 * moving those below it by hand. No saved values are loaded here.
 */
#include "app/scene/SettingsBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/UIManager.h"

namespace game::scene {

using engine::ui::TextAnchor;

namespace {

constexpr float kPanelWidth = 960;
constexpr float kLabelX = 60;
constexpr float kLabelWidth = 280;
constexpr float kControlX = 360;
// Controls end at 360 + 540 = 900, which leaves 60 on the right of the 960 panel, matching kLabelX
// on the left.
constexpr float kControlWidth = 540;

engine::ui::Text* RowLabel(engine::SceneObject* panel, const char* name, const char* text, float y,
                           float height) {
    // Slightly larger than body text: 42 + 4 = 46.
    return UiKit::Label(panel, name, text, {kLabelX, y, kLabelWidth, height}, style::kBodySize + 4,
                        style::kInk, TextAnchor::MiddleLeft, true);
}

}  // namespace

engine::SceneObject* SettingsBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = kit.Screen(canvas, "SettingsPanel", &root);
    UiKit::Label(content, "Title", "设置", {0, 70, style::kWidth, 120}, 80, style::kInk,
                 TextAnchor::MiddleCenter, true);
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {60, 230, kPanelWidth, 1290})
            ->GetSceneObject();
    BuildRows(panel);
    // The close button sits on the screen content, not the panel: the panel ends at 230 + 1290 =
    // 1520, 100 above it.
    ui.settingsCloseButton = kit.Button(content, "settingsCloseButton", "保存并返回",
                                        ButtonLook::Gold, {240, 1620, 600, 130});
    ui.settingsPanel = root;
    return root;
}

void SettingsBuilder::BuildRows(engine::SceneObject* panel) {
    RowLabel(panel, "BoardSizeLabel", "棋盘大小", 70, 110);
    ui.boardSizeToggleGroup = panel->AddComponent<engine::ui::ToggleGroup>();
    ui.size6x6Toggle = kit.ChoiceToggle(panel, "size6x6Toggle", "6×6", {kControlX, 70, 250, 110});
    // The player reads 8×8 here, whatever size the identifier suggests. The two choices span
    // 360-610 and 650-900, filling the control column with a 40 gap.
    ui.size9x9Toggle = kit.ChoiceToggle(panel, "size9x9Toggle", "8×8", {650, 70, 250, 110});

    RowLabel(panel, "BgmLabel", "背景音乐", 240, 90);
    ui.bgmSlider = kit.Slider(panel, "bgmSlider", {kControlX, 240, kControlWidth, 90}, true);
    RowLabel(panel, "SfxLabel", "音效", 380, 90);
    ui.sfxSlider = kit.Slider(panel, "sfxSlider", {kControlX, 380, kControlWidth, 90}, true);

    RowLabel(panel, "DifficultyLabel", "电脑难度", 520, 110);
    ui.aiDifficultyDropdown =
        kit.Dropdown(panel, "aiDifficultyDropdown", {kControlX, 520, kControlWidth, 110});
    // Position matters to code that reads the selection by index: easy comes first, hard second.
    ui.aiDifficultyDropdown->AddOptions({"简单", "困难"});

    RowLabel(panel, "CasualLabel", "休闲模式", 690, 110);
    // Right-aligned with the other controls, as 790 + 110 = 900.
    ui.casualModeToggle = kit.CheckToggle(panel, "casualModeToggle", {790, 690, 110, 110});
    // Starts 15 below the casual row, which ends at 690 + 110 = 800, and runs the full 840 from
    // label edge to control edge.
    UiKit::Label(panel, "CasualHint", "每回合时限延长至120秒，电脑思考更从容。",
                 {kLabelX, 815, 840, 60}, style::kSmallSize, style::kMutedInk,
                 TextAnchor::UpperLeft);

    UiKit::Rectangle(panel, "Divider", {kLabelX, 950, 840, 3}, style::kDivider);
    ui.privacyPolicyButton = kit.Button(panel, "privacyPolicyButton", "隐私政策", ButtonLook::Ivory,
                                        {kLabelX, 1000, 400, 120}, 44);
    ui.userAgreementButton = kit.Button(panel, "userAgreementButton", "用户协议", ButtonLook::Ivory,
                                        {500, 1000, 400, 120}, 44);
    UiKit::Label(panel, "Version", "方阵 1.0", {0, 1170, kPanelWidth, 60}, style::kSmallSize,
                 style::kMutedInk);
}

}  // namespace game::scene
