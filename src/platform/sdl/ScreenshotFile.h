#pragma once

#include <string>

#include "engine/Sprite.h"

namespace platform {

struct ScreenshotResult {
    bool success = false;
    std::string error;
};

// Writes a picture as a PNG file, to a new path or over a regular file only (never through a
// symlink, nor over a directory, a FIFO or a device).
class ScreenshotFile {
public:
    static ScreenshotResult WritePng(const engine::Sprite& picture, const std::string& path);
};

}  // namespace platform
