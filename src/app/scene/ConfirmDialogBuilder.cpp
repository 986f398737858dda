/*
 * Lays out a question with a confirm and a cancel button, and hands them to a ConfirmDialog on the
 * overlay's root. The question is left empty here, so one dialog can serve different questions.
 * UIManager keeps the pointer through which the dialog is reached.
 */
#include "app/scene/ConfirmDialogBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ConfirmDialog.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace {

constexpr engine::Rect kPanel{140, 700, 800, 480};
constexpr float kButtonTop = 290;
constexpr float kButtonWidth = 300;
constexpr float kButtonHeight = 120;

}  // namespace

engine::SceneObject* ConfirmDialogBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "ConfirmDialog", &root);
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, kPanel)->GetSceneObject();
    engine::ui::Text* question =
        UiKit::Label(panel, "confirmMessageText", "", {40, 80, kPanel.width - 80, 150},
                     style::kHeadingSize, style::kInk, engine::ui::TextAnchor::MiddleCenter, true);
    // The free width is split into three equal parts: 800 - 600 = 200, so about 67 units lie
    // before, between and after the buttons.
    const float gap = kPanel.width - 2 * kButtonWidth;
    engine::ui::Button* confirm = kit.Button(panel, "confirmButton", "确定", ButtonLook::Red,
                                             {gap / 3, kButtonTop, kButtonWidth, kButtonHeight});
    engine::ui::Button* cancel =
        kit.Button(panel, "cancelButton", "取消", ButtonLook::Ivory,
                   {2 * gap / 3 + kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight});

    // The root goes inactive before the component is added, so the dialog does not wake without
    // its text and buttons.
    root->SetActive(false);
    ConfirmDialog* dialog = root->AddComponent<ConfirmDialog>();
    dialog->messageText = question;
    dialog->confirmButton = confirm;
    dialog->cancelButton = cancel;
    ui.confirmDialog = dialog;
    return root;
}

}  // namespace game::scene
