#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// Images larger than this are refused before any pixel memory is allocated.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::int64_t maxPixels = std::int64_t{4096} * 4096;
};

enum class ImageFormat { Unknown = 0, Png = 1, Jpeg = 2 };

struct ImageDecodeResult {
    bool success = false;
    Sprite sprite;  // RGBA, straight alpha (opaque for JPEG); empty on failure
    std::string error;
};

struct PngEncodeResult {
    bool success = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// PNG and JPEG decoding to RGBA sprites, PNG encoding. Corrupt, truncated or over-large input
// is a failed result, never a crash or a partly decoded picture. Safe on any thread.
class ImageCodec {
public:
    // By signature, not by file name.
    static ImageFormat DetectFormat(std::span<const std::uint8_t> data);
    static ImageDecodeResult Decode(std::span<const std::uint8_t> data,
                                    const ImageLimits& limits = {});
    // Decodes a picture scaled down, aspect kept, to fit within maxWidth x maxHeight (a smaller
    // one keeps its size), never holding the full-size picture: JPEGs are decoded at the
    // smallest of libjpeg's scales that still covers the target and checked against the limits
    // at that scale; PNGs are read row by row and checked at their own size. Opaque pixels
    // keep their colour; partly transparent ones are averaged by weight of their alpha.
    static ImageDecodeResult DecodeToFit(std::span<const std::uint8_t> data, int maxWidth,
                                         int maxHeight, const ImageLimits& limits = {});
    static PngEncodeResult EncodePng(const Sprite& sprite);
};

}  // namespace engine
