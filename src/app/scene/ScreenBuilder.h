#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class UIManager;
}

namespace game::scene {

class UiKit;

// The common shape of the builders of one screen or overlay: they make its widgets under the
// canvas and hand the controller the references it needs.
class ScreenBuilder {
public:
    ScreenBuilder(const UiKit& kit, UIManager& ui) : kit(kit), ui(ui) {}
    virtual ~ScreenBuilder() = default;
    // The screen's root object, a direct child of the canvas.
    virtual engine::SceneObject* Build(engine::SceneObject* canvas) = 0;

protected:
    const UiKit& kit;
    UIManager& ui;
};

}  // namespace game::scene
