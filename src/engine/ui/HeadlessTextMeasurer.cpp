/*
 * Estimates glyph widths from code point and font size alone, so bold text measures the same as
 * regular.
 */
#include "engine/ui/HeadlessTextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

float HeadlessTextMeasurer::Advance(char32_t codePoint, float fontSize, bool) const {
    if (codePoint == '\n' || codePoint == 0x200B) return 0;
    return detail::IsWideCodePoint(codePoint) ? fontSize : fontSize * 0.55f;
}

}  // namespace engine::ui
