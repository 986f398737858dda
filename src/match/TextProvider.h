#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Format.h"

namespace game {

// Looks up the player-facing text of a message key. There is no text table: every key answers
// none, so callers show their Chinese fallback text whatever the language setting.
class TextProvider {
public:
    // Created on first use.
    static TextProvider& Instance();

    template <typename... Args>
    std::optional<std::string> Get(std::string_view key, const Args&... args) const {
        std::optional<std::string> pattern = Lookup(key);
        if (!pattern) return std::nullopt;
        if constexpr (sizeof...(Args) == 0) {
            return pattern;
        } else {
            return engine::TryFormat(*pattern, args...);
        }
    }

private:
    TextProvider() = default;
    std::optional<std::string> Lookup(std::string_view key) const;
};

}  // namespace game
