/*
 * Copies a text byte by byte, writing control bytes as visible escapes and stopping once the
 * output is long enough.
 */
#include "app/script/Printable.h"

#include <cstdio>

namespace app {

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t i = 0;
    // Checked before each byte, so the last escape may overshoot: at 119 of 120 bytes, \x1b makes
    // 123.
    for (; i < text.size() && shown.size() < maxBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    // Never end inside a multi-byte character: finish it (continuation bytes are 10xxxxxx).
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
        shown += text[i++];
    // Counts the input bytes left, not their escaped length.
    if (i < text.size()) shown += "… (" + std::to_string(text.size() - i) + " more bytes)";
    return shown;
}

}  // namespace app
