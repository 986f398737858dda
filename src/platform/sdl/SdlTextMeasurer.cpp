#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include "platform/sdl/SdlFontSet.h"

namespace platform {
namespace {

constexpr std::size_t MAX_CACHED_ADVANCES = 65536;

}  // namespace

SdlTextMeasurer::SdlTextMeasurer(SdlFontSet& fonts) : fonts_(fonts) {
    if (TTF_Font* font = fonts_.Get(REFERENCE_SIZE, FontStyle{})) {
        ascentPerEm_ = static_cast<float>(TTF_FontAscent(font)) / REFERENCE_SIZE;
        lineHeightPerEm_ = static_cast<float>(TTF_FontLineSkip(font)) / REFERENCE_SIZE;
    }
}

float SdlTextMeasurer::Advance(char32_t codePoint, float fontSize, bool) const {
    // Synthesised bold draws each glyph at the regular advance and widens only the run's end by a
    // little (SDL_ttf's per-glyph bold metrics would count that widening every time).
    auto found = advances_.find(codePoint);
    if (found == advances_.end()) {
        int advance = 0;
        TTF_Font* font = fonts_.Get(REFERENCE_SIZE, FontStyle{});
        if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), nullptr, nullptr,
                                        nullptr, nullptr, &advance) != 0) {
            advance = 0;
        }
        if (advances_.size() >= MAX_CACHED_ADVANCES) advances_.clear();
        found = advances_.emplace(codePoint, static_cast<float>(advance) / REFERENCE_SIZE).first;
    }
    return found->second * fontSize;
}

float SdlTextMeasurer::Ascent(float fontSize) const { return ascentPerEm_ * fontSize; }

float SdlTextMeasurer::LineHeight(float fontSize) const { return lineHeightPerEm_ * fontSize; }

}  // namespace platform
