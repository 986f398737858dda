/*
 * Builds two full-screen text overlays that differ in name, title, text and close button. Build
 * calls the shared helper once for each and stores both roots and both close buttons in `ui`. Each
 * overlay is left hidden, and showing or closing it is the job of the code that holds those
 * fields.
 */
#include "app/scene/PolicyOverlayBuilder.h"

#include "app/scene/PolicyTexts.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace game::scene {

engine::SceneObject* PolicyOverlayBuilder::Build(engine::SceneObject* canvas) {
    ui.privacyPolicyPanel = BuildOverlay(canvas, "PrivacyPolicyPanel", "隐私政策", kPrivacyPolicy,
                                         "privacyPolicyCloseButton", &ui.privacyPolicyCloseButton);
    ui.userAgreementPanel = BuildOverlay(canvas, "UserAgreementPanel", "用户协议", kUserAgreement,
                                         "userAgreementCloseButton", &ui.userAgreementCloseButton);
    return ui.privacyPolicyPanel;
}

// Returns the overlay's root and passes the close button back through `close`, which must not be
// null because it is written without a check.
engine::SceneObject* PolicyOverlayBuilder::BuildOverlay(engine::SceneObject* canvas,
                                                        const char* name, const char* title,
                                                        const char* body, const char* closeName,
                                                        engine::ui::Button** close) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, name, &root);
    const float width = 960;
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {60, 110, width, 1700})->GetSceneObject();
    UiKit::Label(panel, "Title", title, {0, 50, width, 100}, style::kHeadingSize, style::kInk,
                 engine::ui::TextAnchor::MiddleCenter, true);
    // The text view ends at 1480 and the button spans 1530 to 1650, leaving 50 below it in the
    // 1700 high panel.
    kit.ScrollText(panel, "Body", body, {70, 180, width - 140, 1300}, style::kBodySize - 2);
    *close = kit.Button(panel, closeName, "关闭", ButtonLook::Gold, {280, 1530, 400, 120});
    root->SetActive(false);
    return root;
}

}  // namespace game::scene
