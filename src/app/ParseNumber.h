#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

// The whole text as a number of that type; none for empty text, trailing characters or overflow.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace app
