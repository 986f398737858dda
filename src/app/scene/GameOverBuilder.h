#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The game-over screen: the result emblem and line, the subtitle, the title rows, the match and
// lifetime figures, the coin reward and the two ways on.
class GameOverBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;

private:
    void BuildTitleRows(engine::SceneObject* panel);
    void BuildFigures(engine::SceneObject* panel);
};

}  // namespace game::scene
