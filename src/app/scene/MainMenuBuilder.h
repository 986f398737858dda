#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The main menu: profile, sign-in and store at the top, the emblem and name, the casual-mode
// badge, and the column of mode and menu buttons.
class MainMenuBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;

private:
    void BuildTopBar(engine::SceneObject* content);
    void BuildButtons(engine::SceneObject* content);
};

}  // namespace game::scene
