#pragma once

#include <string>

#include "economy/AutoHidePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

// A one-line message over the screen. A new message replaces the shown one and gets the full
// delay.
class PopupMessage : public AutoHidePopup {
public:
    engine::ui::Text* messageText = nullptr;

    void Show(const std::string& message);
};

}  // namespace game
