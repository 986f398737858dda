#pragma once

#include <unordered_map>

#include "engine/ui/TextMeasurer.h"

namespace platform {

class SdlFontSet;

// The widgets' text measurement on the font the renderer draws with. Layout works in canvas units
// and scales the result to the screen, so metrics must scale linearly: they are taken at a large
// reference size (where hinting rounds by next to nothing) and scaled. Drawn runs use hinted
// whole-pixel sizes and may differ from the layout by a fraction of a pixel per glyph.
class SdlTextMeasurer final : public engine::ui::TextMeasurer {
public:
    static constexpr int REFERENCE_SIZE = 256;

    explicit SdlTextMeasurer(SdlFontSet& fonts);

    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float Ascent(float fontSize) const override;
    float LineHeight(float fontSize) const override;

private:
    SdlFontSet& fonts_;
    float ascentPerEm_ = 0.8f;
    float lineHeightPerEm_ = 1.2f;
    // Advance per em by character; layout asks for the same ones over and over.
    mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace platform
