#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Characters of the game's own texts; a font without them is of no use here.
constexpr FcChar32 PROBE_CHARACTERS[] = {0x65B9, 0x9635, 0x9ED1, 0x767D};  // 方 阵 黑 白

bool CoversChinese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    for (FcChar32 c : PROBE_CHARACTERS)
        if (!FcCharSetHasChar(charset, c)) return false;
    return true;
}

std::optional<FontFile> Match(const char* query) {
    if (!FcInit()) return std::nullopt;
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font || result != FcResultMatch || !CoversChinese(font.get())) return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font.get(), FC_INDEX, 0, &index) == FcResultMatch)
        found.faceIndex = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        found.family = reinterpret_cast<const char*>(family);
    return found;
}

}  // namespace

std::optional<FontFile> FontLocator::FindChineseFont() {
    // fontconfig answers every query with some font, so a match must still prove its coverage.
    if (auto font = Match((std::string(DEFAULT_FAMILY) + ":lang=zh-cn").c_str())) return font;
    return Match(":lang=zh-cn");
}

}  // namespace platform
