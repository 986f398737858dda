#pragma once

#include "engine/KeyCode.h"

namespace platform {

// The engine's key for an SDL key code (SDL_Keycode); None for keys the game does not use.
engine::KeyCode ToKeyCode(int sdlKeycode);

}  // namespace platform
