#pragma once

#include "engine/Component.h"

namespace game {

// Opens the tutorial from the main menu's "tutorialButton" in scenes without a UIManager.
class SimpleTutorialController : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
