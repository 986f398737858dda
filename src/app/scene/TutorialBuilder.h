#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The tutorial container "Panel_TutorialContainer" with its two pages "Panel_SimpleTutorial"
// and "Panel_DetailedTutorial" and the buttons "Btn_ShowSimple", "Btn_ShowDetailed" and
// "Btn_CloseTutorial"; the controller finds them by name.
class TutorialBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
};

}  // namespace game::scene
