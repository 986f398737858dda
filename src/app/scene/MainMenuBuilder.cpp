/*
 * Creates the menu's widgets on a canvas and stores in the shared `ui` object the ones that are
 * needed after building. Build makes the screen and its static parts, then hands the inner content
 * object to the two helpers, which add the top row and the button column. Nothing here attaches a
 * click handler or sets the casual marks to match the current mode; that is left to the holder of
 * the `ui` fields. A second Build would overwrite those fields with the new widgets.
 */
#include "app/scene/MainMenuBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::ui::TextAnchor;

namespace {

// The pitch is 20 more than the height, which is the gap between buttons. The six rows start at
// 920, 1060, 1200, 1340, 1480 and 1620, so the last one ends at 1740.
constexpr float kButtonWidth = 640;
constexpr float kButtonHeight = 120;
constexpr float kButtonPitch = 140;
constexpr float kFirstButtonY = 920;

}  // namespace

engine::SceneObject* MainMenuBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    // Screen gives back two objects: widgets go under `content`, while `root` stands for the whole
    // screen and is what gets stored and returned.
    engine::SceneObject* content = kit.Screen(canvas, "MainMenuPanel", &root);
    BuildTopBar(content);

    kit.Image(content, "Logo", names::kLogo, {360, 220, 360, 360});
    UiKit::Label(content, "Title", "方阵", {0, 590, style::kWidth, 150}, style::kTitleSize,
                 style::kInk, TextAnchor::MiddleCenter, true);
    UiKit::Label(content, "Subtitle", "六子连珠 · 四方成阵", {0, 740, style::kWidth, 64},
                 style::kBodySize + 2, style::kMutedInk);

    // The badge under the name while casual mode is on.
    engine::SceneObject* badge =
        kit.Sliced(content, "mainMenuCasualIcon3", names::kCasualTag, {340, 826, 400, 66})
            ->GetSceneObject();
    kit.Image(badge, "Icon", names::kCasualIcon, {26, 9, 48, 48});
    engine::ui::Text* badgeLabel =
        UiKit::Label(badge, "Label", "休闲模式已开启", {84, 0, 290, 66}, style::kSmallSize,
                     style::kIvory, TextAnchor::MiddleCenter, true);
    // One line inside the pill, whatever the font's widths.
    badgeLabel->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    // The object is stored rather than its image, so one handle covers the pill with its icon and
    // text.
    ui.mainMenuCasualIcon3 = badge;

    BuildButtons(content);
    ui.mainMenuPanel = root;
    return root;
}

void MainMenuBuilder::BuildTopBar(engine::SceneObject* content) {
    ui.profileButton =
        kit.Button(content, "profileButton", "", ButtonLook::Ivory, {40, 50, 360, 120});
    engine::SceneObject* profile = ui.profileButton->GetSceneObject();
    ui.profileAvatarImage = kit.Image(profile, "Avatar", names::Avatar(0), {16, 12, 92, 92});
    ui.profileAvatarImage->preserveAspect = true;
    // The caption is looked up by the child name "Label", which kit.Button must therefore keep
    // using. The results of Find and GetComponent are used directly, so the child and its Text
    // have to exist.
    engine::ui::Text* label = profile->Find("Label")->GetComponent<engine::ui::Text>();
    label->text = "个人资料";
    // The avatar covers x 16 to 108 of the 360 wide button. The free part is centred at 234, which
    // is 54 right of the button's middle, and the shift of 50 nearly matches that.
    profile->Find("Label")->Transform()->anchoredPosition.x += 50;

    ui.signInButton =
        kit.Button(content, "signInButton", "签到", ButtonLook::Ivory, {600, 50, 200, 120});
    ui.storeButton =
        kit.Button(content, "storeButton", "商城", ButtonLook::Ivory, {820, 50, 220, 120});
    engine::SceneObject* store = ui.storeButton->GetSceneObject();
    kit.Image(store, "Coin", names::kCoinIcon, {18, 28, 56, 56});
    store->Find("Label")->Transform()->anchoredPosition.x += 30;
}

void MainMenuBuilder::BuildButtons(engine::SceneObject* content) {
    const float x = (style::kWidth - kButtonWidth) / 2;
    auto rect = [x](int row) {
        return engine::Rect{x, kFirstButtonY + row * kButtonPitch, kButtonWidth, kButtonHeight};
    };
    ui.aiModeButton = kit.Button(content, "aiModeButton", "人机对战", ButtonLook::Gold, rect(0));
    ui.localModeButton =
        kit.Button(content, "localModeButton", "双人对战", ButtonLook::Gold, rect(1));
    ui.wifiBattleButton =
        kit.Button(content, "wifiBattleButton", "网络对战", ButtonLook::Ivory, rect(2));
    // Spans x 450 to 610 inside the 640 wide button, so the right-aligned text ends 30 short of
    // the edge.
    UiKit::Label(ui.wifiBattleButton->GetSceneObject(), "Soon", "即将开放",
                 {kButtonWidth - 190, 0, 160, kButtonHeight - 8}, style::kSmallSize,
                 style::kMutedInk, TextAnchor::MiddleRight);
    ui.tutorialButton =
        kit.Button(content, "tutorialButton", "游戏教程", ButtonLook::Ivory, rect(3));
    ui.settingsButton = kit.Button(content, "settingsButton", "设置", ButtonLook::Ivory, rect(4));
    ui.exitButton = kit.Button(content, "exitButton", "退出游戏", ButtonLook::Red, rect(5));

    // The tea leaf on both playable modes while casual mode is on.
    const engine::Rect leaf{kButtonWidth - 100, (kButtonHeight - 8 - 64) / 2, 64, 64};
    // The leaf is a child of its button and moves with it. Its rectangle is x 540 to 604 and y 24
    // to 88, centred in the button's height less 8, as the label on the network button is.
    ui.mainMenuCasualIcon1 = kit.Image(ui.aiModeButton->GetSceneObject(), "mainMenuCasualIcon1",
                                       names::kCasualIcon, leaf)
                                 ->GetSceneObject();
    ui.mainMenuCasualIcon2 = kit.Image(ui.localModeButton->GetSceneObject(), "mainMenuCasualIcon2",
                                       names::kCasualIcon, leaf)
                                 ->GetSceneObject();
}

}  // namespace game::scene
