#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The one reader of numbers typed by people (flags, script arguments): the whole text as a number
// of that type in plain decimal. None for empty text, spaces, a leading '+', trailing characters,
// overflow, or (for floating types) a value that is not finite.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// The same, also none outside [minimum, maximum].
template <typename Number>
std::optional<Number> ParseNumberIn(std::string_view text, Number minimum, Number maximum) {
    const std::optional<Number> value = ParseNumber<Number>(text);
    if (!value || *value < minimum || *value > maximum) return std::nullopt;
    return value;
}

// A seed of the game's randomness, the same range for every command that takes one.
inline std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    return ParseNumber<std::uint64_t>(text);
}
inline constexpr const char* SEED_RANGE_TEXT =
    "takes a whole number from 0 to 18446744073709551615";

}  // namespace engine
