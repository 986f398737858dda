/*
 * Adds clicks to the events Selectable handles and raises onClick only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

std::uint32_t Button::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::PointerClick;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine::ui
