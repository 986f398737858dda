/*
 * Buffers input events and turns them into per-frame state. The Queue methods only append to a
 * pending queue through Push; nothing a getter returns changes until BeginFrame takes that queue
 * over and replays it in order. Held state carries over from frame to frame, while presses,
 * releases, typed text and dropped paths are rebuilt on each BeginFrame. All of it lives in one
 * shared InputState.
 */
#include "engine/Input.h"

#include "engine/Log.h"

namespace engine {
namespace {

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frame;
    std::bitset<KEY_CODE_LIMIT> held, down, up;
    std::string typed;
    std::vector<std::string> dropped;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vector2 pointer;
    bool overflowReported = false;
};

InputState& State() {
    static InputState state;
    return state;
}

// Maps a code outside 1 to KEY_CODE_LIMIT - 1 to slot 0. BeginFrame skips slot 0, so its bits stay
// false and the getters can index with any code without a range check.
std::size_t KeyIndex(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < KEY_CODE_LIMIT ? static_cast<std::size_t>(k) : 0;
}

void Push(InputEvent event) {
    InputState& s = State();
    // When the queue is full the newest event is the one lost. The flag limits the warning to one
    // until BeginFrame clears it.
    if (s.queue.size() >= Input::QUEUE_LIMIT) {
        if (!s.overflowReported) Log::Warning("[Input] event queue full; events dropped");
        s.overflowReported = true;
        return;
    }
    s.queue.push_back(std::move(event));
}

}  // namespace

void Input::QueuePointerDown(Vector2 p) { Push({InputEventType::PointerDown, p, {}, {}, {}}); }
void Input::QueuePointerMove(Vector2 p) { Push({InputEventType::PointerMove, p, {}, {}, {}}); }
void Input::QueuePointerUp(Vector2 p) { Push({InputEventType::PointerUp, p, {}, {}, {}}); }
void Input::QueueWheel(Vector2 p, Vector2 notches) {
    Push({InputEventType::Wheel, p, notches, {}, {}});
}
void Input::QueueKeyDown(KeyCode key) { Push({InputEventType::KeyDown, {}, {}, key, {}}); }
void Input::QueueKeyUp(KeyCode key) { Push({InputEventType::KeyUp, {}, {}, key, {}}); }
void Input::QueueText(std::string_view utf8) {
    if (!utf8.empty()) Push({InputEventType::Text, {}, {}, {}, std::string(utf8)});
}

void Input::QueueFileDrop(std::string_view path) {
    if (!path.empty()) Push({InputEventType::FileDrop, {}, {}, {}, std::string(path)});
}

void Input::BeginFrame() {
    InputState& s = State();
    s.frame.clear();
    // Clearing before the swap leaves the queue empty and lets the two vectors trade their storage
    // instead of allocating anew each frame.
    s.frame.swap(s.queue);
    s.down.reset();
    s.up.reset();
    s.typed.clear();
    s.dropped.clear();
    s.pointerDown = s.pointerUp = false;
    s.overflowReported = false;
    for (const InputEvent& e : s.frame) {
        switch (e.type) {
            case InputEventType::KeyDown:
                if (const std::size_t k = KeyIndex(e.key)) {
                    // A repeated KeyDown for a held key is not a new press. A press and release
                    // within one frame set both down and up and leave held false, so a quick tap
                    // is still seen by GetKeyDown.
                    if (!s.held[k]) s.down[k] = true;
                    s.held[k] = true;
                }
                break;
            case InputEventType::KeyUp:
                if (const std::size_t k = KeyIndex(e.key)) {
                    if (s.held[k]) s.up[k] = true;
                    s.held[k] = false;
                }
                break;
            case InputEventType::Text:
                s.typed += e.text;
                break;
            case InputEventType::FileDrop:
                s.dropped.push_back(e.text);
                break;
            case InputEventType::PointerDown:
                s.pointer = e.position;
                // The pointer follows the same edge rule as keys: only a change of the held state
                // counts as a press or release.
                if (!s.pointerHeld) s.pointerDown = true;
                s.pointerHeld = true;
                break;
            case InputEventType::PointerUp:
                s.pointer = e.position;
                if (s.pointerHeld) s.pointerUp = true;
                s.pointerHeld = false;
                break;
            case InputEventType::PointerMove:
            case InputEventType::Wheel:
                s.pointer = e.position;
                break;
        }
    }
}

// The reference is to the live list, so a loop over it must not call BeginFrame or Reset, which
// replace the contents.
const std::vector<InputEvent>& Input::FrameEvents() { return State().frame; }

bool Input::GetKey(KeyCode key) { return State().held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().up[KeyIndex(key)]; }
bool Input::AnyKey() { return State().held.any(); }
bool Input::AnyKeyDown() { return State().down.any(); }
const std::string& Input::InputString() { return State().typed; }
const std::vector<std::string>& Input::DroppedFiles() { return State().dropped; }

bool Input::GetMouseButton(int button) { return button == 0 && State().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().pointerUp; }
Vector2 Input::MousePosition() { return State().pointer; }

// Also clears the pointer position and this frame's events, so a key held at this moment reads as
// up without a GetKeyUp.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
