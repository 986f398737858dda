/*
 * Turns window, touch and key events into calls on the engine's input queue. Mouse and finger
 * handlers convert their position to pixels and pass it through Press, Move and Release, which
 * share held_ and owner_ so that downs and ups reach the queue in matched pairs from one device.
 */
#include "platform/sdl/InputRouter.h"

#include "engine/Input.h"

namespace platform {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// At a pixelRatio of 2, window point (100, 50) becomes pixel (200, 100).
Vector2 FromWindow(Vector2 window, const PointerSpace& space) {
    return {window.x * space.pixelRatio.x, window.y * space.pixelRatio.y};
}

Vector2 FromTouch(Vector2 normalized, const PointerSpace& space) {
    return {normalized.x * space.pixelSize.x, normalized.y * space.pixelSize.y};
}

bool EditsText(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A press while the pointer is held is dropped, and the owner check then drops that device's moves
// and release too. A finger ignored this way must lift and touch again to gain the pointer.
void InputRouter::Press(Device device, Vector2 position) {
    if (held_) return;
    held_ = true;
    owner_ = device;
    last_ = position;
    Input::QueuePointerDown(position);
}

void InputRouter::Move(Device device, Vector2 position) {
    // The mouse hovers freely; a finger moves the pointer only while it holds it.
    if (held_ ? device != owner_ : device != MOUSE) return;
    last_ = position;
    Input::QueuePointerMove(position);
}

void InputRouter::Release(Device device, Vector2 position) {
    if (!held_ || device != owner_) return;
    held_ = false;
    last_ = position;
    Input::QueuePointerUp(position);
}

void InputRouter::MouseDown(Vector2 window, const PointerSpace& space) {
    Press(MOUSE, FromWindow(window, space));
}

void InputRouter::MouseUp(Vector2 window, const PointerSpace& space) {
    Release(MOUSE, FromWindow(window, space));
}

void InputRouter::MouseMove(Vector2 window, const PointerSpace& space) {
    Move(MOUSE, FromWindow(window, space));
}

void InputRouter::Wheel(Vector2 notches) { Input::QueueWheel(last_, notches); }

void InputRouter::FingerDown(std::int64_t finger, Vector2 normalized, const PointerSpace& space) {
    Press({true, finger}, FromTouch(normalized, space));
}

void InputRouter::FingerMove(std::int64_t finger, Vector2 normalized, const PointerSpace& space) {
    Move({true, finger}, FromTouch(normalized, space));
}

void InputRouter::FingerUp(std::int64_t finger, Vector2 normalized, const PointerSpace& space) {
    Release({true, finger}, FromTouch(normalized, space));
}

void InputRouter::FocusLost() {
    // Passing owner_ satisfies Release's owner check. held_ is then false, so a real release
    // arriving later is ignored rather than queued twice.
    if (held_) Release(owner_, {-1, -1});
}

void InputRouter::KeyDown(KeyCode key, bool repeat) {
    // The first press of any mapped key passes; only repeats are filtered.
    if (key == KeyCode::None || (repeat && !EditsText(key))) return;
    Input::QueueKeyDown(key);
}

void InputRouter::KeyUp(KeyCode key) {
    if (key != KeyCode::None) Input::QueueKeyUp(key);
}

void InputRouter::Text(std::string_view utf8) { Input::QueueText(utf8); }

}  // namespace platform
