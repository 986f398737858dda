/*
 * Builds the overlay where the player chooses to move first or second, and registers its buttons
 * and root with the UIManager. The dimmed area behind the panel becomes a button as well, giving a
 * second way to cancel. Nothing here reacts to a tap; the UIManager only receives the pointers.
 */
#include "app/scene/SideSelectionBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace game::scene {

using engine::ui::TextAnchor;

engine::SceneObject* SideSelectionBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    // The overlay must contain a child named Veil, because the next step looks it up by that name.
    engine::SceneObject* content = UiKit::Overlay(canvas, "PlayerSideSelectionPanel", &root);

    // A tap beside the panel goes back, as 取消 does.
    ui.sideSelectionVeilButton = root->Find("Veil")->AddComponent<engine::ui::Button>();
    // Keeps the veil from changing its look when it is hovered or pressed.
    ui.sideSelectionVeilButton->transition = engine::ui::SelectableTransition::None;

    const float width = 880;
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {100, 560, width, 800})->GetSceneObject();
    UiKit::Label(panel, "Title", "选择先后手", {0, 60, width, 90}, style::kHeadingSize, style::kInk,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label(panel, "Sides", "您执黑棋，电脑执白棋", {0, 170, width, 60}, style::kBodySize,
                 style::kInk);
    UiKit::Label(panel, "Hint", "先手方落下第一枚棋子", {0, 236, width, 54}, style::kSmallSize,
                 style::kMutedInk);
    // Despite its name, this button means moving first. The label above tells the player they hold
    // black in either case, so the choice is about order, not colour.
    ui.selectWhiteButton =
        kit.Button(panel, "selectWhiteButton", "我先手", ButtonLook::Gold, {80, 340, 340, 130});
    ui.selectBlackButton =
        kit.Button(panel, "selectBlackButton", "我后手", ButtonLook::Jade, {460, 340, 340, 130});
    UiKit::Label(panel, "FirstHint", "我先落子", {80, 486, 340, 54}, style::kSmallSize,
                 style::kMutedInk);
    UiKit::Label(panel, "SecondHint", "电脑先落子", {460, 486, 340, 54}, style::kSmallSize,
                 style::kMutedInk);
    ui.cancelSideSelectionButton = kit.Button(panel, "cancelSideSelectionButton", "取消",
                                              ButtonLook::Ivory, {290, 600, 300, 120}, 44);

    // Starts hidden; whoever opens the choice has to activate the root.
    root->SetActive(false);
    ui.playerSideSelectionPanel = root;
    return root;
}

}  // namespace game::scene
