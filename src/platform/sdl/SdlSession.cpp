#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL falls back to an invisible off-screen window when no display answers; that is only
// wanted when asked for by name.
bool IsInvisibleDriver(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::string SdlSession::NoDisplayMessage(const std::string& detail) {
    return "fangzhen cannot open its window: " + detail +
           ".\n"
           "  To play in a window, run it where a display is available:\n"
           "    - on a desktop, set DISPLAY (for example DISPLAY=:0) or WAYLAND_DISPLAY;\n"
           "    - on a machine without one, use a virtual display:\n"
           "        xvfb-run -s '-screen 0 1280x1024x24' fangzhen ...\n"
           "  Headless play needs no display: fangzhen --selfplay N";
}

std::unique_ptr<SdlSession> SdlSession::Start(std::string& error) {
    const bool driverRequested = EnvironmentSet("SDL_VIDEODRIVER");
    if (!driverRequested && !EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) {
        error = NoDisplayMessage("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return nullptr;
    }
    // Touch is read as touch; synthetic mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A phone game keeps running (and its music playing) when the window loses focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A windowed game leaves the desktop's compositor alone, and names itself to the sound
    // server and the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "fangzhen");
    // With only an X display named, SDL is kept to it: no Wayland probing (which prints its own
    // complaints) and no quiet fall-back to an invisible window when the X server is not there.
    const bool onlyX = !driverRequested && !EnvironmentSet("WAYLAND_DISPLAY");
    if (onlyX) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string detail =
            onlyX
                ? "the display DISPLAY=" + std::string(std::getenv("DISPLAY")) + " does not answer"
                : std::string("SDL could not start its video (") + SDL_GetError() + ")";
        error = NoDisplayMessage(detail);
        return nullptr;
    }
    if (!driverRequested && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        error = NoDisplayMessage("no display answered");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error =
            std::string("fangzhen cannot start its text rendering (SDL_ttf): ") + TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlSession>(new SdlSession());
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_Quit();
}

}  // namespace platform
