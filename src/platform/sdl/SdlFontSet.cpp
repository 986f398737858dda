/*
 * Opens one font face at many sizes and keeps the results in a short list ordered by last use.
 * Open proves the face with a probe font, which stays open beside the list for glyph checks and is
 * never evicted. Get then serves drawing: it clamps the size, looks in the list, and opens and
 * evicts when it has to. Every font here has to be closed before SDL_ttf shuts down, so the set
 * must be destroyed first.
 */
#include "platform/sdl/SdlFontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/ui/Utf8.h"

namespace platform {
namespace {

constexpr int PROBE_SIZE = 16;

std::string FontHint() {
    return "Pass --font PATH with a TrueType or OpenType font that has Chinese glyphs, or "
           "install the WenQuanYi Micro Hei font (Debian package fonts-wqy-microhei).";
}

bool IsLayoutCharacter(char32_t c) { return c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

int SdlFontSet::ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 512); }

int SdlFontSet::PixelSize(float fontSize) {
    // Written as a negation so that NaN lands here along with zero and negative sizes.
    if (!(fontSize > 0)) return 1;
    // The upper limit is applied before rounding, so a huge size cannot overflow the integer. 17.5
    // gives 18, while 0.3 rounds to 0 and is raised to 1.
    return ClampSize(static_cast<int>(std::lround(std::min(fontSize, 512.f))));
}

std::unique_ptr<SdlFontSet> SdlFontSet::Open(const FontFile& file, std::string& error) {
    std::unique_ptr<SdlFontSet> self(new SdlFontSet(file));
    self->probe_ = self->OpenAt(PROBE_SIZE, FontStyle{});
    if (!self->probe_) {
        error = "fangzhen cannot use the font '" + file.path + "' (" + TTF_GetError() + "). " +
                FontHint();
        return nullptr;
    }
    // A font given by path comes without a family name, so the face's own is taken; it may have
    // none, and then the name stays empty.
    if (self->file_.family.empty()) {
        const char* family = TTF_FontFaceFamilyName(self->probe_);
        self->file_.family = family ? family : "";
    }
    return self;
}

std::unique_ptr<SdlFontSet> SdlFontSet::OpenConfigured(const std::string& fontPath,
                                                       std::string& error) {
    if (!fontPath.empty()) return Open(FontFile{fontPath, 0, ""}, error);
    const auto found = FontLocator::FindChineseFont();
    if (!found) {
        error = "fangzhen found no installed font with Chinese glyphs. " + FontHint();
        return nullptr;
    }
    // A substring test, so a family text that holds the default name among others raises no
    // warning.
    if (found->family.find(FontLocator::DEFAULT_FAMILY) == std::string::npos) {
        engine::Log::Warning("[SdlFontSet] " + std::string(FontLocator::DEFAULT_FAMILY) +
                             " is not installed; using " + found->family + " (" + found->path +
                             ")");
    }
    return Open(*found, error);
}

SdlFontSet::~SdlFontSet() {
    for (OpenFont& open : fonts_)
        TTF_CloseFont(open.font);
    if (probe_) TTF_CloseFont(probe_);
}

TTF_Font* SdlFontSet::OpenAt(int pixelSize, FontStyle style) const {
    // SDL_ttf sizes are points at 72 dpi, i.e. pixels.
    TTF_Font* font = TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.faceIndex);
    if (!font) return nullptr;
    // Normal hinting is the sharpest for this face and, unlike light hinting, costs no
    // auto-hinter analysis each time a size is opened.
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    TTF_SetFontKerning(font, 0);
    TTF_SetFontStyle(font,
                     (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    return font;
}

// The returned font still belongs to the set. It is closed once six other size and style pairs
// have been opened or used since, so callers should ask again for each use rather than keep the
// pointer.
TTF_Font* SdlFontSet::Get(int pixelSize, FontStyle style) {
    pixelSize = ClampSize(pixelSize);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->size == pixelSize && it->style == style) {
            // Splicing relinks the node at the front without copying it or closing its font.
            if (it != fonts_.begin()) fonts_.splice(fonts_.begin(), fonts_, it);
            return fonts_.front().font;
        }
    }
    TTF_Font* font = OpenAt(pixelSize, style);
    if (!font) {
        engine::Log::Error("[SdlFontSet] cannot open " + file_.path + " at " +
                           std::to_string(pixelSize) + " px: " + TTF_GetError());
        return nullptr;
    }
    fonts_.push_front(OpenFont{pixelSize, style, font});
    if (fonts_.size() > MAX_OPEN_FONTS) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    return font;
}

void SdlFontSet::CheckCoverage(std::string_view utf8) {
    // DecodeUtf8 sets length to the bytes it read, and the loop advances by that much.
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        const char32_t c = engine::ui::detail::DecodeUtf8(utf8, i, length);
        if (IsLayoutCharacter(c) || reported_.contains(c)) continue;
        if (TTF_GlyphIsProvided32(probe_, static_cast<Uint32>(c))) continue;
        reported_.insert(c);
        std::string character;
        engine::ui::detail::AppendUtf8(character, c);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        engine::Log::Warning("[SdlFontSet] the font " + file_.family + " has no glyph for " + code +
                             " '" + character + "'");
    }
}

}  // namespace platform
