/*
 * Saves a picture in three steps (check the path, encode to PNG in memory, write the bytes) and
 * stops at the first that fails, with its reason in the result's error.
 */
#include "platform/sdl/ScreenshotFile.h"

#include "engine/Files.h"
#include "engine/ImageCodec.h"

namespace platform {

ScreenshotResult ScreenshotFile::WritePng(const engine::Sprite& picture, const std::string& path) {
    ScreenshotResult result;
    // Asked before encoding, so a refused path costs no encoding work.
    if (const auto refusal = engine::Files::WhyNotReplaceable(path)) {
        result.error = "not written: " + *refusal;
        return result;
    }
    const engine::PngEncodeResult png = engine::ImageCodec::EncodePng(picture);
    if (!png.success) {
        result.error = "the screenshot could not be encoded: " + png.error;
        return result;
    }
    if (!engine::Files::WriteBytes(path, png.bytes)) {
        result.error = "the screenshot could not be written to " + path;
        return result;
    }
    result.success = true;
    return result;
}

}  // namespace platform
