#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The choice of who moves first against the computer, laid over the match screen.
class SideSelectionBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
};

}  // namespace game::scene
