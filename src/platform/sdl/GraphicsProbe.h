#pragma once

struct SDL_Window;

namespace platform {

// Whether OpenGL on this display would run on a graphics card. An X server without the DRI
// extensions (Xvfb, Xvnc, a remote display) gives only Mesa's software rasteriser, which is no
// faster here than SDL's own software renderer and costs tens of megabytes more.
class GraphicsProbe {
public:
    // False only when the window is on an X server that certainly has no direct rendering.
    static bool MayHaveHardwareGraphics(SDL_Window* window);
};

}  // namespace platform
