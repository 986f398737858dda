#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The coming-soon panel, laid over whatever screen opened it.
class ComingSoonBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
};

}  // namespace game::scene
