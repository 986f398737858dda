/*
 * Builds the tutorial screen: two scrolling text pages stacked in one panel, a tab button for each
 * and a close button. No click handlers are attached here; a tab's indicator only watches its page
 * and changes the button's picture to match. The pages must therefore exist before the tabs that
 * point at them.
 */
#include "app/scene/TutorialBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/TabIndicator.h"
#include "app/scene/TutorialTexts.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::scene {

namespace names = art::names;

engine::SceneObject* TutorialBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = kit.Screen(canvas, "Panel_TutorialContainer", &root);
    UiKit::Label(content, "Title", "游戏教程", {0, 60, style::kWidth, 120}, 80, style::kInk,
                 engine::ui::TextAnchor::MiddleCenter, true);

    const float width = 1000;
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {40, 340, width, 1310})->GetSceneObject();
    // Measured from the panel's corner, with a margin of 50 all round: 50 + 900 + 50 = 1000 across
    // and 50 + 1210 + 50 = 1310 down.
    const engine::Rect text{50, 50, width - 100, 1210};
    engine::SceneObject* simple = UiKit::Fill(panel, "Panel_SimpleTutorial");
    kit.ScrollText(simple, "Text", kSimpleTutorial, text, style::kBodySize);
    engine::SceneObject* detailed = UiKit::Fill(panel, "Panel_DetailedTutorial");
    kit.ScrollText(detailed, "Text", kDetailedTutorial, text, style::kBodySize - 2);
    // Both pages cover the same area, so only one may be shown at a time.
    detailed->SetActive(false);

    const struct {
        const char* name;
        const char* label;
        engine::Rect rect;
        engine::SceneObject* page;
    } tabs[] = {{"Btn_ShowSimple", "简洁版", {140, 205, 380, 110}, simple},
                {"Btn_ShowDetailed", "详细版", {560, 205, 380, 110}, detailed}};
    for (const auto& tab : tabs) {
        engine::ui::Button* button =
            kit.Button(content, tab.name, tab.label, ButtonLook::Ivory, tab.rect, 46);
        auto* indicator = button->GetSceneObject()->AddComponent<TabIndicator>();
        indicator->page = tab.page;
        // The button's own face, whose ivory picture the indicator replaces while the page is
        // shown.
        indicator->face = button->GetSceneObject()->GetComponent<engine::ui::Image>();
        indicator->shownSprite = kit.Picture(names::kButtonGold);
        indicator->hiddenSprite = kit.Picture(names::kButtonIvory);
    }
    kit.Button(content, "Btn_CloseTutorial", "关闭", ButtonLook::Gold, {290, 1700, 500, 130});
    root->SetActive(false);
    return root;
}

}  // namespace game::scene
