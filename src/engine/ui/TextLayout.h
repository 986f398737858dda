#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

class TextMeasurer;

// A piece of one line in one style. Byte offsets into the plain text; x from the box's left
// edge (alignment applied), all in the units of the font size.
struct LaidRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float x = 0;
    float width = 0;
    float fontSize = 0;
    float ascent = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
};

struct LaidLine {
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
    float y = 0;       // top, from the block's top
    float height = 0;  // including line spacing
    float ascent = 0;  // top to baseline
    float width = 0;   // without trailing spaces
    float x = 0;       // left edge after alignment
};

struct TextLayoutSettings {
    float boxWidth = 0;
    bool wrap = true;
    float alignX = 0;  // 0 left, 0.5 centre, 1 right
    float lineSpacing = 1;
    float baseFontSize = 32;  // for empty lines
};

// Line breaking of styled text: explicit newlines, word wrap at spaces, and breaks between CJK
// characters except before closing or after opening punctuation. A word longer than the box
// breaks where it must.
class TextLayout {
public:
    void Build(std::string_view plain, const std::vector<TextSpan>& spans,
               const TextLayoutSettings& settings, const TextMeasurer& measurer);
    // The widest explicit line, without wrapping.
    static float UnwrappedWidth(std::string_view plain, const std::vector<TextSpan>& spans,
                                const TextMeasurer& measurer);

    const std::vector<LaidLine>& Lines() const { return lines_; }
    const std::vector<LaidRun>& Runs() const { return runs_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

private:
    struct Glyph {
        char32_t codePoint;
        std::uint32_t byte;
        std::uint32_t span;
        float advance;
        std::uint8_t length;
    };

    bool BreakAllowedBefore(std::size_t index) const;
    void EmitLine(std::size_t begin, std::size_t end, const std::vector<TextSpan>& spans,
                  const TextLayoutSettings& settings, const TextMeasurer& measurer);

    std::vector<Glyph> glyphs_;
    std::vector<LaidLine> lines_;
    std::vector<LaidRun> runs_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace engine::ui
