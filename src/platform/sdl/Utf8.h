#pragma once

#include <string>
#include <string_view>

namespace platform {

// The code point starting at `index`, which moves past it. A malformed sequence gives U+FFFD
// and moves one byte on.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);
std::string EncodeUtf8(char32_t c);

template <typename Visit>
void ForEachCodepoint(std::string_view text, Visit&& visit) {
    for (std::size_t i = 0; i < text.size();)
        visit(DecodeUtf8(text, i));
}

}  // namespace platform
