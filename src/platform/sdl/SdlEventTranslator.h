#pragma once

#include "platform/sdl/InputRouter.h"

union SDL_Event;

namespace platform {

// Turns SDL's events into the engine's queued input (through the router) and tells the platform
// what concerns it: quitting, a changed drawable, lost textures.
class SdlEventTranslator {
public:
    struct Outcome {
        bool quit = false;
        bool resized = false;       // the drawable or the display changed
        bool texturesLost = false;  // the renderer dropped its textures
    };

    Outcome Handle(const SDL_Event& event, const PointerSpace& space);

private:
    InputRouter router_;
};

}  // namespace platform
