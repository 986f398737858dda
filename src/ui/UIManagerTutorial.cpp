/*
 * Opens, closes and pages the tutorial, which lives in a container looked up by name in the scene.
 * ShowTutorial finds the container, shows its simple page and binds the buttons, which switch
 * pages or call CloseTutorial. No state is kept here: whether the tutorial is open is read from
 * the container itself.
 */
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr const char* kContainer = "Panel_TutorialContainer";
constexpr const char* kSimplePage = "Panel_SimpleTutorial";
constexpr const char* kDetailedPage = "Panel_DetailedTutorial";

// By name among the active objects, then among the direct children of every canvas (the
// container is inactive while closed).
engine::SceneObject* FindTutorialContainer(engine::World& world) {
    if (engine::SceneObject* found = world.Find(kContainer)) return found;
    std::vector<engine::ui::Canvas*> canvases;
    engine::ui::Canvas::CollectRootCanvases(world, canvases);
    for (engine::ui::Canvas* canvas : canvases) {
        // Only direct children are compared, so the container must sit right below a root canvas
        // to be found while inactive. The returned pointer does not own the object.
        for (const auto& child : canvas->Object().Children()) {
            if (child->Name() == kContainer) return child.get();
        }
    }
    return nullptr;
}

// Gives the two pages opposite states, so one replaces the other. The container must not be null;
// a missing page is skipped.
void ShowPage(engine::SceneObject* container, bool simple) {
    engine::SceneObject* simplePage = container->FindDeep(kSimplePage);
    engine::SceneObject* detailedPage = container->FindDeep(kDetailedPage);
    if (simplePage) simplePage->SetActive(simple);
    if (detailedPage) detailedPage->SetActive(!simple);
}

}  // namespace

void UIManager::ShowTutorial() {
    ShowOnly(nullptr, Screen::None);
    engine::World& world = Object().GetWorld();
    engine::SceneObject* container = FindTutorialContainer(world);
    if (!container) {
        engine::Log::Error("【教程】无法找到教程面板！");
        for (const auto& root : world.Roots()) {
            engine::Log::Debug([&] { return "【教程】场景根对象: " + root->Name(); });
        }
        return;
    }
    container->SetActive(true);
    // A missing page is only reported; the other page and the buttons still work.
    if (!container->FindDeep(kSimplePage) || !container->FindDeep(kDetailedPage)) {
        engine::Log::Error("【教程】找不到简洁版或详细版面板");
    }
    // Each opening starts on the simple page, whichever was showing last.
    ShowPage(container, true);
    SetupTutorialButtons(container);
}

bool UIManager::IsTutorialOpen() const {
    const engine::SceneObject* container = FindTutorialContainer(Object().GetWorld());
    // A container hidden through its parent counts as closed too. HandleEscape relies on this
    // answer to decide whether to close the tutorial.
    return container && container->ActiveInHierarchy();
}

void UIManager::CloseTutorial() {
    if (engine::SceneObject* container = FindTutorialContainer(Object().GetWorld())) {
        container->SetActive(false);
    }
    ShowMainMenu();
}

void UIManager::SetupTutorialButtons(engine::SceneObject* container) {
    if (!container) return;
    // Gives null when the object or its Button component is missing.
    auto button = [container](const char* name) -> engine::ui::Button* {
        engine::SceneObject* found = container->FindDeep(name);
        return found ? found->GetComponent<engine::ui::Button>() : nullptr;
    };
    BindButtonWithClick(button("Btn_CloseTutorial"), [this] { CloseTutorial(); });
    // The page buttons keep the bare container pointer, so the container must outlive these
    // bindings.
    BindButtonWithClick(button("Btn_ShowSimple"), [container] { ShowPage(container, true); });
    BindButtonWithClick(button("Btn_ShowDetailed"), [container] { ShowPage(container, false); });
}

}  // namespace game
