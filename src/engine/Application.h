#pragma once

#include <string>

namespace engine {

// The running program: the quit request the main loop polls, the platform's name and the
// directory for the player's files.
class Application {
public:
    // Asks the main loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // "Headless" unless the platform names itself (for example "Linux").
    static const std::string& Platform();
    static void SetPlatform(std::string name);

    // The private data directory: the one set here, else Files' data directory (empty when
    // that cannot be created).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static void Reset();
};

}  // namespace engine
