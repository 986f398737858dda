#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/sdl/FontLocator.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Bold and italic are synthesised when the face has no such variant of its own.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(FontStyle, FontStyle) = default;
};

// One font face opened at the pixel sizes the game asks for: one SDL_ttf font per size and
// style, so switching sizes never flushes a glyph cache. Only the most recently used few stay
// open: each holds some 200 KB of face data, and opening one again takes about 0.1 ms (only
// text that is not in a texture yet needs a font).
class SdlFontSet {
public:
    static constexpr std::size_t MAX_OPEN_FONTS = 6;

    // Opens `file` (a probe size) to prove it is a usable font; the error names --font.
    static std::unique_ptr<SdlFontSet> Open(const FontFile& file, std::string& error);
    // The font of --font when given, otherwise the Chinese font fontconfig finds.
    static std::unique_ptr<SdlFontSet> OpenConfigured(const std::string& fontPath,
                                                      std::string& error);
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    const FontFile& File() const { return file_; }
    // A size in pixels (the em size), clamped to [1, 512]; nullptr if the face fails at it.
    // Kerning is off: layout adds up single advances, and drawn runs must match it.
    TTF_Font* Get(int pixelSize, FontStyle style);

    // Logs each character of `utf8` that the face cannot draw, once per character.
    void CheckCoverage(std::string_view utf8);
    std::size_t MissingGlyphCount() const { return reported_.size(); }

    static int ClampSize(int pixelSize);
    // The whole-pixel size drawn for a size the layout asks for.
    static int PixelSize(float fontSize);

private:
    struct OpenFont {
        int size = 0;
        FontStyle style;
        TTF_Font* font = nullptr;
    };

    explicit SdlFontSet(FontFile file) : file_(std::move(file)) {}
    TTF_Font* OpenAt(int pixelSize, FontStyle style) const;

    FontFile file_;
    TTF_Font* probe_ = nullptr;  // for glyph coverage
    std::list<OpenFont> fonts_;  // most recently used first
    std::unordered_set<char32_t> reported_;
};

}  // namespace platform
