/*
 * Finds a button by its scene name and makes a click on it activate a panel that is also found by
 * name. It steps aside when a UIManager exists.
 */
#include "ui/SimpleTutorialController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

void SimpleTutorialController::Start() {
    engine::World& world = Object().GetWorld();
    engine::SceneObject* found = world.FindIncludingInactive("tutorialButton");
    engine::ui::Button* button = found ? found->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("未找到教程按钮！请确保场景中有名为'tutorialButton'的按钮");
        return;
    }
    if (UIManager::Instance()) return;  // the controller binds it
    button->onClick.Subscribe([&world] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
        // The panel is looked up at each click rather than in Start, so one added to the scene
        // later is still found. The lookup includes inactive objects because a hidden panel would
        // otherwise be missed.
        engine::SceneObject* container = world.FindIncludingInactive("Panel_TutorialContainer");
        if (!container) {
            engine::Log::Error(
                "未找到教程面板！请确保场景中有名为'Panel_TutorialContainer'的游戏对象");
            return;
        }
        container->SetActive(true);
    });
}

}  // namespace game
