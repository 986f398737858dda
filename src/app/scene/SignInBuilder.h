#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game {
class SignInPanel;
}

namespace game::scene {

// The daily sign-in panel, laid over the main menu: seven day tiles (four above, three below),
// the coin balance and a close button. The reward popup is handed to the panel by the scene.
class SignInBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
    SignInPanel* Panel() const { return panel; }

private:
    SignInPanel* panel = nullptr;
};

}  // namespace game::scene
