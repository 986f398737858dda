/*
 * Sorts each SDL event by who must act on it. Input goes straight to the router, which is the only
 * state kept from one event to the next. Whatever concerns the window or the renderer comes back
 * as flags in a fresh Outcome, so a caller draining the queue has to combine the flags of all
 * events itself. The pointer space passed in goes along with mouse button, mouse motion and finger
 * calls and should describe the window as it is now.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/Input.h"
#include "platform/sdl/SdlKeyMap.h"

namespace platform {
namespace {

engine::Vector2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

SdlEventTranslator::Outcome SdlEventTranslator::Handle(const SDL_Event& event,
                                                       const PointerSpace& space) {
    Outcome outcome;
    switch (event.type) {
        case SDL_QUIT:
            outcome.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    outcome.quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A move to another display can change the density without changing the size, so
                // both events raise the same flag.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    outcome.resized = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    router_.FocusLost();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            outcome.texturesLost = true;
            break;

        // Touch screens also report taps as mouse events (SDL_TOUCH_MOUSEID); those are skipped,
        // the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Leaving here drops the right and middle buttons too: only the left one acts as a
            // pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                router_.MouseDown(At(event.button.x, event.button.y), space);
            } else {
                router_.MouseUp(At(event.button.x, event.button.y), space);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                router_.MouseMove(At(event.motion.x, event.motion.y), space);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped (natural) wheel SDL reports both axes with the opposite sign;
            // multiplying by -1 turns them back, so a preciseY of -1.5 reaches the router as 1.5.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            router_.Wheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window (0 to 1), unlike the mouse's
            // window coordinates, and they are handed on unscaled.
            const engine::Vector2 at{event.tfinger.x, event.tfinger.y};
            if (event.type == SDL_FINGERDOWN) router_.FingerDown(finger, at, space);
            if (event.type == SDL_FINGERMOTION) router_.FingerMove(finger, at, space);
            if (event.type == SDL_FINGERUP) router_.FingerUp(finger, at, space);
            break;
        }

        case SDL_KEYDOWN:
            router_.KeyDown(ToKeyCode(event.key.keysym.sym), event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            router_.KeyUp(ToKeyCode(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            router_.Text(event.text.text);
            break;
        case SDL_DROPFILE:
            // The path is ours to free.
            if (event.drop.file) {
                engine::Input::QueueFileDrop(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        default:
            break;
    }
    return outcome;
}

}  // namespace platform
