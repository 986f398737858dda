/*
 * Converts colours between float components and hexadecimal text, going through whole bytes in
 * both directions.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result in 0..255, so it fits two hex digits; 0.5 becomes 127.5 and
// rounds to 128.
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque and is overwritten only by eight-digit text.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "FF8000" the second pair gives 8 * 16 + 0 = 128.
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgb(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const {
    char buffer[12];
    // Opacity is judged after rounding, so an alpha of 0.999 also counts as 255 and is left out.
    if (Byte(a) == 255) {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", Byte(r), Byte(g), Byte(b));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", Byte(r), Byte(g), Byte(b),
                      Byte(a));
    }
    return buffer;
}

}  // namespace engine
