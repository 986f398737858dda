/*
 * Asks the X server behind a window whether it offers direct rendering, and answers true wherever
 * the question cannot be put: another platform or video driver, no Xlib, no lookup function.
 */
#include "platform/sdl/GraphicsProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

bool GraphicsProbe::MayHaveHardwareGraphics(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL loads Xlib itself; looking the function up keeps this program from linking it.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        // Either extension is enough.
        direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                 query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    // `query` points into this library, so unloading waits until after the last call.
    SDL_UnloadObject(xlib);
    return direct;
#else
    (void)window;
    return true;
#endif
}

}  // namespace platform
