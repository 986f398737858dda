/*
 * Turns styled text into positioned lines and runs. Build decodes the spans into one glyph array
 * with advances, then passes over it to choose breaks and hands each glyph range to EmitLine,
 * which appends the runs and the line and grows the block's width and height. Glyphs keep their
 * byte offset and span index, so runs can point back into the plain text and take their style from
 * the span. UnwrappedWidth measures on its own, without touching that stored state.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Punctuation that may not begin a line.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view marks =
        U"，。、；：？！）》」』】〕〉”’…—·%,.;:?!)]}'\"～";
    return marks.find(c) != std::u32string_view::npos;
}

// Punctuation that may not end a line.
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view marks = U"（《「『【〔〈“‘([{";
    return marks.find(c) != std::u32string_view::npos;
}

}  // namespace

// Needs an index of at least 1, as it reads the glyph before. The space tests come first, so they
// override the punctuation rules: in "a  b" the only break is before b, which leaves both spaces
// at the end of the upper line.
bool TextLayout::BreakAllowedBefore(std::size_t index) const {
    const char32_t prev = glyphs_[index - 1].codePoint;
    const char32_t cur = glyphs_[index].codePoint;
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if (NoLineStart(cur) || NoLineEnd(prev)) return false;
    return detail::IsWideCodePoint(prev) || detail::IsWideCodePoint(cur) || prev == '-';
}

void TextLayout::Build(std::string_view plain, const std::vector<TextSpan>& spans,
                       const TextLayoutSettings& settings, const TextMeasurer& measurer) {
    glyphs_.clear();
    lines_.clear();
    runs_.clear();
    width_ = height_ = 0;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const TextSpan& span = spans[s];
        for (std::size_t i = span.begin, len = 0; i < span.end; i += len) {
            const char32_t cp = detail::DecodeUtf8(plain, i, len);
            // A newline stays in the array as a zero-width glyph, so the loop below can end a line
            // on it.
            const float advance = cp == '\n' ? 0 : measurer.Advance(cp, span.fontSize, span.bold);
            glyphs_.push_back({cp, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(s),
                               advance, static_cast<std::uint8_t>(len)});
        }
    }
    // Empty text yields no lines and zero height, whereas a lone newline yields two empty lines.
    if (glyphs_.empty()) return;

    const bool wrap = settings.wrap && settings.boxWidth > 0;
    // The slack keeps float rounding in the summed advances from wrapping a line that just fits
    // its box.
    const float limit = settings.boxWidth + 1e-3f;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // 0: none on this line
    float width = 0;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const Glyph& g = glyphs_[i];
        if (g.codePoint == '\n') {
            EmitLine(lineStart, i, spans, settings, measurer);
            lineStart = i + 1;
            lastBreak = 0;
            width = 0;
            continue;
        }
        if (i > lineStart && BreakAllowedBefore(i)) lastBreak = i;
        // A space never triggers a wrap; it may hang over the box edge and EmitLine trims it. The
        // first glyph of a line is exempt too, so a glyph wider than the box still gets placed.
        if (wrap && i > lineStart && width + g.advance > limit && !IsSpace(g.codePoint)) {
            // With advances of 10 and a box of 50, "ab cdef" overflows at e. The last break is
            // before c, so "ab" is emitted and "cd" carries over with width 20. Without a break on
            // the line, it splits right before the current glyph.
            const std::size_t at = lastBreak > lineStart ? lastBreak : i;
            EmitLine(lineStart, at, spans, settings, measurer);
            lineStart = at;
            lastBreak = 0;
            width = 0;
            for (std::size_t j = lineStart; j < i; ++j) {
                width += glyphs_[j].advance;
                if (j > lineStart && BreakAllowedBefore(j)) lastBreak = j;
            }
            if (i > lineStart && BreakAllowedBefore(i)) lastBreak = i;
            if (i > lineStart && width + g.advance > limit) {
                // What was carried over is itself too wide: break here as well.
                EmitLine(lineStart, i, spans, settings, measurer);
                lineStart = i;
                lastBreak = 0;
                width = 0;
            }
        }
        width += g.advance;
    }
    // Runs even when the text ends in a newline, which gives that text an empty last line.
    EmitLine(lineStart, glyphs_.size(), spans, settings, measurer);
}

// Lays out glyphs [begin, end). The spans must be those given to Build, as the glyphs index into
// them.
void TextLayout::EmitLine(std::size_t begin, std::size_t end, const std::vector<TextSpan>& spans,
                          const TextLayoutSettings& settings, const TextMeasurer& measurer) {
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && IsSpace(glyphs_[visibleEnd - 1].codePoint))
        --visibleEnd;

    LaidLine line;
    line.firstRun = static_cast<std::uint32_t>(runs_.size());
    line.y = height_;
    float x = 0;
    for (std::size_t i = begin; i < visibleEnd;) {
        const std::uint32_t spanIndex = glyphs_[i].span;
        const TextSpan& span = spans[spanIndex];
        LaidRun run;
        run.begin = glyphs_[i].byte;
        run.x = x;
        run.fontSize = span.fontSize;
        run.ascent = measurer.Ascent(span.fontSize);
        run.bold = span.bold;
        run.italic = span.italic;
        run.hasColor = span.hasColor;
        run.color = span.color;
        // Takes at least one glyph, since the first one supplied spanIndex; that keeps the i - 1
        // below valid and the outer loop moving.
        for (; i < visibleEnd && glyphs_[i].span == spanIndex; ++i)
            x += glyphs_[i].advance;
        run.end = glyphs_[i - 1].byte + glyphs_[i - 1].length;
        run.width = x - run.x;
        runs_.push_back(run);
        line.height = std::max(line.height, measurer.LineHeight(span.fontSize));
        line.ascent = std::max(line.ascent, run.ascent);
    }
    line.runCount = static_cast<std::uint32_t>(runs_.size()) - line.firstRun;
    // A blank line, or one of spaces only, has no run to take its height from.
    if (line.runCount == 0) {
        line.height = measurer.LineHeight(settings.baseFontSize);
        line.ascent = measurer.Ascent(settings.baseFontSize);
    }
    line.height *= settings.lineSpacing;
    line.width = x;
    // A line of 40 centred in a box of 100 starts at 30; one of 140 starts at -20 and overhangs
    // both sides equally.
    line.x = (settings.boxWidth - x) * settings.alignX;
    // Runs were placed from the line's own left edge, because the alignment offset depends on the
    // finished width.
    for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
        runs_[r].x += line.x;
    }
    lines_.push_back(line);
    width_ = std::max(width_, x);
    height_ += line.height;
}

float TextLayout::UnwrappedWidth(std::string_view plain, const std::vector<TextSpan>& spans,
                                 const TextMeasurer& measurer) {
    float widest = 0;
    float line = 0;
    float trailingSpaces = 0;
    for (const TextSpan& span : spans) {
        for (std::size_t i = span.begin, len = 0; i < span.end; i += len) {
            const char32_t cp = detail::DecodeUtf8(plain, i, len);
            if (cp == '\n') {
                widest = std::max(widest, line - trailingSpaces);
                line = trailingSpaces = 0;
                continue;
            }
            const float advance = measurer.Advance(cp, span.fontSize, span.bold);
            line += advance;
            // Any other character resets the count, so inner spaces still count: "a b" plus two
            // spaces, at 10 each, sums to 50 with 20 trailing and measures 30.
            trailingSpaces = IsSpace(cp) ? trailingSpaces + advance : 0;
        }
    }
    return std::max(widest, line - trailingSpaces);
}

}  // namespace engine::ui
