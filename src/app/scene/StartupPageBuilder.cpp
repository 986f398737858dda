/*
 * Lays out the start-up screen from the kit's pieces and puts a StartupPage component on its root.
 * The labels are made first because the page is handed one of them, and the root is switched on
 * again only when the page has its fields. The UI manager then receives both the root and the
 * page.
 */
#include "app/scene/StartupPageBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/StartupPage.h"
#include "ui/UIManager.h"

namespace game::scene {

engine::SceneObject* StartupPageBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = kit.Screen(canvas, "StartupPage", &root);
    kit.Image(content, "Logo", art::names::kLogo, {270, 400, 540, 540});
    UiKit::Label(content, "Title", "方阵", {0, 990, style::kWidth, 170}, 140, style::kInk,
                 engine::ui::TextAnchor::MiddleCenter, true);
    // Starts empty and is handed to the page below, unlike the fixed texts around it.
    engine::ui::Text* subtitle =
        UiKit::Label(content, "Subtitle", "", {0, 1170, style::kWidth, 70}, 48, style::kMutedInk);
    UiKit::Label(content, "Motto", "六子连珠 · 四方成阵", {0, 1250, style::kWidth, 60},
                 style::kBodySize, style::kMutedInk);
    UiKit::Label(content, "Loading", "正在进入…", {0, 1760, style::kWidth, 60}, style::kSmallSize,
                 style::kMutedInk);

    // Configured while inactive: the page starts its timer when it is first active.
    root->SetActive(false);
    StartupPage* page = root->AddComponent<StartupPage>();
    page->subtitleText = subtitle;
    page->startupRoot = root;
    root->SetActive(true);

    ui.startupPageRoot = root;
    ui.startupPage = page;
    return root;
}

}  // namespace game::scene
