/*
 * Sets the message text, if a widget is assigned, before revealing the popup.
 */
#include "economy/PopupMessage.h"

#include "engine/ui/Text.h"

namespace game {

void PopupMessage::Show(const std::string& message) {
    if (messageText) messageText->text = message;
    Reveal();
}

}  // namespace game
