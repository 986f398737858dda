#pragma once

#include <cstdint>
#include <string_view>

#include "engine/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The events a handler takes; the EventSystem sends an event to the nearest component up the
// parent chain that takes it (and is active and enabled).
enum class UiEvent : std::uint32_t {
    PointerDown = 1u << 0,
    PointerUp = 1u << 1,
    PointerClick = 1u << 2,
    PointerEnter = 1u << 3,
    PointerExit = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
    Scroll = 1u << 8,
    Select = 1u << 9,  // OnSelect, OnDeselect and, while selected, OnKey and OnText
};

constexpr std::uint32_t operator|(UiEvent a, UiEvent b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t operator|(std::uint32_t a, UiEvent b) {
    return a | static_cast<std::uint32_t>(b);
}

// Implemented by components that react to taps, drags, the wheel or the keyboard. The
// EventSystem forgets a handler when it is destroyed.
class IUiEventHandler {
public:
    virtual ~IUiEventHandler();

    // A mask of UiEvent values.
    virtual std::uint32_t HandledEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnKey(KeyCode) {}
    virtual void OnText(std::string_view) {}
};

}  // namespace engine::ui
