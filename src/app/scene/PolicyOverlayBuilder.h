#pragma once

#include "app/scene/ScreenBuilder.h"

namespace engine::ui {
class Button;
}

namespace game::scene {

// The privacy policy and the user agreement, each a scrolling text over the settings.
class PolicyOverlayBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    // Builds both overlays; returns the privacy policy's root.
    engine::SceneObject* Build(engine::SceneObject* canvas) override;

private:
    engine::SceneObject* BuildOverlay(engine::SceneObject* canvas, const char* name,
                                      const char* title, const char* body, const char* closeName,
                                      engine::ui::Button** close);
};

}  // namespace game::scene
