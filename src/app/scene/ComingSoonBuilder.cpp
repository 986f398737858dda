/*
 * Lays out a dialog with an icon, a title, a message and a back button, then attaches the
 * ComingSoonPanel that drives it. The title and message are created empty because the panel fills
 * them in. The component goes on the overlay's root, not on the parchment, and UIManager receives
 * a pointer to it.
 */
#include "app/scene/ComingSoonBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ComingSoonPanel.h"
#include "ui/UIManager.h"

namespace game::scene {

engine::SceneObject* ComingSoonBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "ComingSoonPanel", &root);
    const float width = 840;
    // Centred on the 1080 canvas: 120 + 840 + 120. The icon and button offsets centre them in the
    // 840, for example (840 - 400) / 2 = 220.
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {120, 600, width, 700})->GetSceneObject();
    kit.Image(panel, "Icon", art::names::kLogo, {350, 50, 140, 140});
    engine::ui::Text* title =
        UiKit::Label(panel, "TitleText", "", {0, 210, width, 90}, style::kHeadingSize, style::kInk,
                     engine::ui::TextAnchor::MiddleCenter, true);
    engine::ui::Text* message = UiKit::Label(panel, "MessageText", "", {50, 320, width - 100, 150},
                                             style::kBodySize, style::kMutedInk);
    engine::ui::Button* back =
        kit.Button(panel, "comingSoonBackButton", "返回", ButtonLook::Gold, {220, 530, 400, 120});

    // Configured while inactive: the panel sets its texts when it is first shown.
    root->SetActive(false);
    ComingSoonPanel* comingSoon = root->AddComponent<ComingSoonPanel>();
    comingSoon->titleText = title;
    comingSoon->messageText = message;
    comingSoon->backButton = back;
    ui.comingSoonPanel = comingSoon;
    return root;
}

}  // namespace game::scene
