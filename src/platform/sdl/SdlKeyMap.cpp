/*
 * Translates SDL key codes to the engine's in stages: letters and digits keep their number, keypad
 * digits and function keys are shifted as blocks, and the rest go through a table. The block steps
 * rely on both enums numbering those keys consecutively.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace platform {

using engine::KeyCode;

KeyCode ToKeyCode(int sdlKeycode) {
    // SDL gives printable keys (and these control keys) their ASCII codes, as the engine does.
    if ((sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) ||
        (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)) {
        // Letters arrive as their lower-case code even with Shift held: the A key is 97 on both
        // sides.
        return static_cast<KeyCode>(sdlKeycode);
    }
    // Keypad 3 lies 2 past SDLK_KP_1, so it becomes Keypad1 + 2. SDL numbers keypad 0 after 9,
    // which is why it is handled apart.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sdlKeycode - SDLK_KP_1));
    if (sdlKeycode == SDLK_KP_0) return KeyCode::Keypad0;
    // F13 and up fall through to None.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
    switch (sdlKeycode) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        // The back key of Android devices and of some keyboards.
        case SDLK_AC_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

}  // namespace platform
