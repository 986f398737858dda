#pragma once

#include <string>

#include "economy/AutoHidePopup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// A notice across the top of the screen that leaves the game playable below it (that settings
// cannot be saved, for one). It closes by its button or after a while.
class NoticeBanner : public AutoHidePopup {
public:
    static constexpr float SHOW_SECONDS = 10;

    engine::ui::Text* messageText = nullptr;
    engine::ui::Text* detailText = nullptr;  // a smaller line below the message
    engine::ui::Button* closeButton = nullptr;

    NoticeBanner() { autoHideSeconds = SHOW_SECONDS; }
    void Show(const std::string& message, const std::string& detail = "");

protected:
    void Awake() override;
};

}  // namespace game
