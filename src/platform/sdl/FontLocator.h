#pragma once

#include <optional>
#include <string>

namespace platform {

// A font file and the face inside it (a .ttc collection holds several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;
};

// Finds fonts through fontconfig.
class FontLocator {
public:
    static constexpr const char* DEFAULT_FAMILY = "WenQuanYi Micro Hei";

    // The default family when installed, otherwise the best installed font that covers
    // Simplified Chinese; none when no installed font has Chinese glyphs.
    static std::optional<FontFile> FindChineseFont();
};

}  // namespace platform
