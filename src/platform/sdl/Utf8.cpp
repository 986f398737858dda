/*
 * Converts between UTF-8 bytes and code points without keeping state: the caller's index carries
 * the position. Decoding sizes a sequence from its lead byte, then adds six bits from each
 * continuation byte. Encoding picks the shortest form for the value's range.
 */
#include "platform/sdl/Utf8.h"

namespace platform {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    // The byte is read unchecked, so index must be below text.size().
    const auto lead = static_cast<unsigned char>(text[index]);
    const int length = SequenceLength(lead);
    if (length == 0 || index + length > text.size()) {
        ++index;
        return REPLACEMENT;
    }
    if (length == 1) {
        ++index;
        return lead;
    }
    // The mask keeps the lead byte's payload: 0x7F >> 3 is 0x0F, so E4 BD A0 starts as 4, grows to
    // 0x13D and ends as 0x4F60.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + k]);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return REPLACEMENT;
        }
        c = (c << 6) | (next & 0x3F);
    }
    index += length;
    return c;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace platform
