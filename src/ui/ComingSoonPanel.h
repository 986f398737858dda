#pragma once

#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// Tells the player that a feature is not available yet.
class ComingSoonPanel : public engine::Component {
public:
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* messageText = nullptr;
    engine::ui::Button* backButton = nullptr;

    // Opens the panel; with a feature name the message names it.
    void ShowPanel(const std::string& featureName = "");
    void Hide();
    // Its back button: the panel closes (and the main menu shows unless a match is up).
    void OnBack();

protected:
    void Awake() override;
};

}  // namespace game
