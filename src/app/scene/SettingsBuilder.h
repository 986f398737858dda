#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The settings screen: board size, music and effect volume, the computer's difficulty, casual
// mode, the links to the two policy texts and the close button.
class SettingsBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;

private:
    void BuildRows(engine::SceneObject* panel);
};

}  // namespace game::scene
