#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine::ui {

// A stretch of the tag-free text in one style. Byte offsets into the plain text.
struct TextSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the text's own colour
    Color color;
};

struct TextStyle {
    float fontSize = 32;
    bool bold = false;
    bool italic = false;
};

// Rich-text markup: <color=#RRGGBB> (or #RRGGBBAA, or a colour name), <b>, <i>, <size=N>, each
// closed by its </tag>. Tags nest; a tag that is malformed or closes nothing open is kept as
// literal text, and a tag left open lasts to the end.
class RichText {
public:
    // Splits `source` into plain text and styled spans (both cleared first). Without `markup`
    // the whole source is one span in the base style.
    static void Parse(std::string_view source, bool markup, const TextStyle& base,
                      std::string& plain, std::vector<TextSpan>& spans);
};

}  // namespace engine::ui
