#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The page shown while the game comes up; it moves on to the main menu by itself after a delay.
class StartupPage : public engine::Component {
public:
    float autoEnterDelay = 2.f;
    std::string nextSceneName = "Main";
    bool useSameSceneSwitch = true;
    std::string defaultSubtitle = "欢迎来到游戏";
    engine::ui::Text* subtitleText = nullptr;
    engine::SceneObject* startupRoot = nullptr;
    engine::SceneObject* mainMenuRoot = nullptr;

    engine::Event<> OnEnterRequested;

    void AutoEnter();

protected:
    void Awake() override;

private:
    engine::Sequence AutoEnterAfterDelay();
};

}  // namespace game
