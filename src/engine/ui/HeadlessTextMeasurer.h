#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

// Estimated metrics without a font: wide (CJK) glyphs are one em, everything else 0.55 em.
class HeadlessTextMeasurer : public TextMeasurer {
public:
    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
};

}  // namespace engine::ui
