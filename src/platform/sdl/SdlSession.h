#pragma once

#include <memory>
#include <string>

namespace platform {

// SDL's video and event subsystems and SDL_ttf, for as long as the session lives. Audio is
// started separately by the sound backend, so a machine without sound still gets a window.
class SdlSession {
public:
    // Fails with a message a player can act on: without a display it says how to get one and
    // that the headless self-play needs none.
    static std::unique_ptr<SdlSession> Start(std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // The text printed when there is no display; `detail` says what went wrong.
    static std::string NoDisplayMessage(const std::string& detail);

private:
    SdlSession() = default;
};

}  // namespace platform
