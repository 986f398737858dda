#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Vector2.h"

namespace app {

// What the command line asks for.
enum class AppCommand { Play, Help, SelfPlay, Bench, ListWidgets };

struct AppOptions {
    AppCommand command = AppCommand::Play;
    std::string dataDir;
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    std::string fontPath;
    std::optional<engine::Rect> safeArea;
    std::optional<std::uint64_t> seed;
    std::string scriptFile;
    std::string screenshotFile;
    std::string positionsFile;  // --bench only
    bool verbose = false;
    // Matches against the computer play the remote-model opponent at this endpoint.
    bool remoteModel = false;
    std::string modelEndpoint;  // empty: the opponent's default
    // The clock starts from this instant instead of the device's time.
    std::optional<engine::DateTime> now;
    // Everything after --selfplay is the self-play command's own.
    std::vector<std::string> selfPlayArgs;
};

// Parses the arguments (without the program name). None, with `error` set, for an unknown flag,
// a missing or malformed value, or flags that do not go together.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string UsageText();

}  // namespace app
