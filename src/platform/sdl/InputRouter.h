#pragma once

#include <cstdint>
#include <string_view>

#include "engine/KeyCode.h"
#include "engine/Vector2.h"

namespace platform {

// How window coordinates relate to the screen pixels the game works in.
struct PointerSpace {
    engine::Vector2 pixelSize{1, 1};   // the drawable, in pixels
    engine::Vector2 pixelRatio{1, 1};  // drawable pixels per window unit
};

// Feeds the engine's input queue from the desktop's devices. The mouse's left button and the first
// finger on a touch screen are the one pointer (later fingers wait until it lifts; the mouse waits
// while a finger is down). Positions become screen pixels.
class InputRouter {
public:
    // Window units, as the mouse reports them.
    void MouseDown(engine::Vector2 window, const PointerSpace& space);
    void MouseUp(engine::Vector2 window, const PointerSpace& space);
    void MouseMove(engine::Vector2 window, const PointerSpace& space);
    // Notches: y > 0 away from the user (up), x > 0 right.
    void Wheel(engine::Vector2 notches);
    // Fractions of the window, as touch screens report them.
    void FingerDown(std::int64_t finger, engine::Vector2 normalized, const PointerSpace& space);
    void FingerMove(std::int64_t finger, engine::Vector2 normalized, const PointerSpace& space);
    void FingerUp(std::int64_t finger, engine::Vector2 normalized, const PointerSpace& space);
    // The window lost the keyboard and mouse: a press still held is abandoned (released off screen,
    // so it taps nothing), since its release may never arrive.
    void FocusLost();

    // A held key's auto-repeat only counts for keys that edit text.
    void KeyDown(engine::KeyCode key, bool repeat);
    void KeyUp(engine::KeyCode key);
    void Text(std::string_view utf8);

    bool PointerHeld() const { return held_; }

private:
    // The mouse, or a finger by its id.
    struct Device {
        bool finger;
        std::int64_t id;
        friend bool operator==(Device, Device) = default;
    };
    static constexpr Device MOUSE{false, 0};

    void Press(Device device, engine::Vector2 position);
    void Move(Device device, engine::Vector2 position);
    void Release(Device device, engine::Vector2 position);

    bool held_ = false;
    Device owner_ = MOUSE;  // who holds the pointer
    engine::Vector2 last_;
};

}  // namespace platform
