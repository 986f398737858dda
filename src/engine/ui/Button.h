#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A tappable control: a press and a release on it raise onClick, unless it is not
// interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
