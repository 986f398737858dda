#include "platform/sdl/ScreenshotFile.h"

#include <cstdio>
#include <fstream>

#include "engine/ImageCodec.h"

namespace platform {

ScreenshotResult ScreenshotFile::WritePng(const engine::Sprite& picture, const std::string& path) {
    ScreenshotResult result;
    const engine::PngEncodeResult png = engine::ImageCodec::EncodePng(picture);
    if (!png.success) {
        result.error = "the screenshot could not be encoded: " + png.error;
        return result;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.bytes.data()),
                  static_cast<std::streamsize>(png.bytes.size()));
        if (!out) {
            result.error = "the screenshot could not be written to " + path;
            std::remove(partial.c_str());
            return result;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        result.error = "the screenshot could not be written to " + path;
        std::remove(partial.c_str());
        return result;
    }
    result.success = true;
    return result;
}

}  // namespace platform
