#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The confirmation asked before resigning or leaving the game, laid over every screen.
class ConfirmDialogBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
};

}  // namespace game::scene
