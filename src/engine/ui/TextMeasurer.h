#pragma once

#include <cstdint>

namespace engine::ui {

// Font metrics for text layout. The platform installs one backed by its real font; headless
// runs use HeadlessTextMeasurer. Results are in the units of the font size given, and are
// expected to scale linearly with it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Horizontal advance of one glyph.
    virtual float Advance(char32_t codePoint, float fontSize, bool bold) const = 0;
    // From a line's top to its baseline.
    virtual float Ascent(float fontSize) const;
    // From one line's top to the next one's, before the text's own line spacing.
    virtual float LineHeight(float fontSize) const;

    // The measurer in use.
    static const TextMeasurer& Current();
    // Non-owning; nullptr restores the headless measurer. Cached text layouts are redone.
    static void SetCurrent(const TextMeasurer* measurer);
    // Changes whenever the measurer does.
    static std::uint32_t Generation();
};

}  // namespace engine::ui
