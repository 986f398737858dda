#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/script/Script.h"

namespace app {

// Reads the line-based script format: one command per line, words separated by spaces, '#'
// starting a comment (outside the text of expect-text), blank lines ignored. Every argument is
// checked here, so a script with a typo fails before the game starts rather than halfway.
class ScriptParser {
public:
    // None, with "FILE:LINE: message" in `error`, when a line is malformed.
    static std::optional<Script> Parse(std::string_view text, const std::string& file,
                                       std::string& error);
    // Reads and parses the file.
    static std::optional<Script> Load(const std::string& file, std::string& error);

    static std::optional<game::GameState> StateFromName(std::string_view name);
    static std::optional<engine::KeyCode> KeyFromName(std::string_view name);
};

}  // namespace app
