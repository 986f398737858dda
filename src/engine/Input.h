#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Vector2.h"

namespace engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    FileDrop
};

// One input event as the platform reported it. Positions are screen pixels (y down); a wheel
// delta is in notches: y > 0 scrolls up (towards the top of a list), x > 0 scrolls right.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    Vector2 delta;
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8, for Text; the file's path for FileDrop
};

// Keyboard and pointer state. The platform queues events between frames; at the start of each
// frame the world's EventSystem calls BeginFrame, which turns the queue into this frame's key
// state and event list and then dispatches the list to the widgets. One pointer (mouse or
// first finger).
class Input {
public:
    static void QueuePointerDown(Vector2 screenPosition);
    static void QueuePointerMove(Vector2 screenPosition);
    static void QueuePointerUp(Vector2 screenPosition);
    static void QueueWheel(Vector2 screenPosition, Vector2 notches);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string_view utf8);
    // A file dropped onto the window.
    static void QueueFileDrop(std::string_view path);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // Text typed this frame, UTF-8.
    static const std::string& InputString();
    // Paths of the files dropped onto the window this frame.
    static const std::vector<std::string>& DroppedFiles();

    // Button 0 is the pointer; other buttons are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();

    // Applies the events queued since the last call; they become this frame's events.
    static void BeginFrame();
    static const std::vector<InputEvent>& FrameEvents();
    // Forgets every queued event and all key state.
    static void Reset();

    // Events beyond this many between two frames are dropped.
    static constexpr std::size_t QUEUE_LIMIT = 1024;
};

}  // namespace engine
