#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The start-up page: the game's emblem and name while it comes up.
class StartupPageBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
};

}  // namespace game::scene
