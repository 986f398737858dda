/*
 * Holds the measurer shared by all text layout, with a headless fallback, and counts replacements
 * so cached layouts can detect them.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/HeadlessTextMeasurer.h"

namespace engine::ui {
namespace {

const TextMeasurer* g_current = nullptr;
// Starts above the zero that Text's cached generations begin with.
std::uint32_t g_generation = 1;

}  // namespace

float TextMeasurer::Ascent(float fontSize) const { return fontSize * 0.9f; }

float TextMeasurer::LineHeight(float fontSize) const { return fontSize * 1.2f; }

const TextMeasurer& TextMeasurer::Current() {
    static const HeadlessTextMeasurer headless;
    return g_current ? *g_current : headless;
}

void TextMeasurer::SetCurrent(const TextMeasurer* measurer) {
    g_current = measurer;
    ++g_generation;
}

std::uint32_t TextMeasurer::Generation() { return g_generation; }

}  // namespace engine::ui
