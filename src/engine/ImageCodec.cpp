#include "engine/ImageCodec.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

std::string CheckLimits(std::int64_t width, std::int64_t height, const ImageLimits& limits) {
    if (width <= 0 || height <= 0) return "image without pixels";
    if (width > limits.maxWidth || height > limits.maxHeight || width * height > limits.maxPixels)
        return "image too large: " + std::to_string(width) + "x" + std::to_string(height);
    return {};
}

ImageDecodeResult Failure(std::string error) {
    ImageDecodeResult result;
    result.error = std::move(error);
    return result;
}

ImageDecodeResult DecodePng(std::span<const std::uint8_t> data, const ImageLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return Failure(std::string("PNG: ") + image.message);
    if (std::string problem = CheckLimits(image.width, image.height, limits); !problem.empty()) {
        png_image_free(&image);
        return Failure(problem);
    }
    image.format = PNG_FORMAT_RGBA;
    ImageDecodeResult result;
    result.sprite.width = static_cast<int>(image.width);
    result.sprite.height = static_cast<int>(image.height);
    result.sprite.pixels.resize(PNG_IMAGE_SIZE(image));
    const bool ok =
        png_image_finish_read(&image, nullptr, result.sprite.pixels.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!ok) return Failure("PNG: " + message);
    result.success = true;
    return result;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool dataMissing;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns about missing or broken data and pads the picture with grey; we refuse.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE) {
        errors->dataMissing = true;
        info->err->format_message(info, errors->message);
    }
}

// Adobe CMYK JPEGs store inverted ink values, so plain products give RGB.
void CmykToRgba(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int k = pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * k / 255);
        pixels[i + 3] = 255;
    }
}

// Keeps to trivially destructible locals: a libjpeg error longjmps out of it. Returns an empty
// text on success.
void DecodeJpegInto(std::span<const std::uint8_t> data, const ImageLimits& limits, Sprite& sprite,
                    std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::memset(&errors, 0, sizeof errors);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error.assign("JPEG: ").append(errors.message);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    error = CheckLimits(info.image_width, info.image_height, limits);
    if (!error.empty()) {
        jpeg_destroy_decompress(&info);
        return;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    sprite.width = static_cast<int>(info.output_width);
    sprite.height = static_cast<int>(info.output_height);
    sprite.pixels.resize(static_cast<std::size_t>(sprite.width) * sprite.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = sprite.pixels.data() +
                       static_cast<std::size_t>(info.output_scanline) * sprite.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.dataMissing) {
        error.assign("JPEG: ").append(errors.message);
        return;
    }
    if (cmyk) CmykToRgba(sprite.pixels);
}

ImageDecodeResult DecodeJpeg(std::span<const std::uint8_t> data, const ImageLimits& limits) {
    ImageDecodeResult result;
    DecodeJpegInto(data, limits, result.sprite, result.error);
    if (!result.error.empty()) return Failure(std::move(result.error));
    result.success = true;
    return result;
}

}  // namespace

ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> data) {
    auto startsWith = [&data](std::span<const std::uint8_t> signature) {
        return data.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), data.begin());
    };
    if (startsWith(PNG_SIGNATURE)) return ImageFormat::Png;
    if (startsWith(JPEG_SIGNATURE)) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageDecodeResult ImageCodec::Decode(std::span<const std::uint8_t> data,
                                     const ImageLimits& limits) {
    switch (DetectFormat(data)) {
        case ImageFormat::Png:
            return DecodePng(data, limits);
        case ImageFormat::Jpeg:
            return DecodeJpeg(data, limits);
        case ImageFormat::Unknown:
            break;
    }
    return Failure("neither PNG nor JPEG data");
}

PngEncodeResult ImageCodec::EncodePng(const Sprite& sprite) {
    PngEncodeResult result;
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() != static_cast<std::size_t>(sprite.width) * sprite.height * 4) {
        result.error = "sprite without a valid RGBA pixel buffer";
        return result;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(sprite.width);
    image.height = static_cast<png_uint_32>(sprite.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, sprite.pixels.data(), 0, nullptr)) {
        result.bytes.resize(size);
        if (png_image_write_to_memory(&image, result.bytes.data(), &size, 0, sprite.pixels.data(),
                                      0, nullptr)) {
            result.bytes.resize(size);
            result.success = true;
            return result;
        }
    }
    result.error = std::string("PNG: ") + image.message;
    result.bytes.clear();
    png_image_free(&image);
    return result;
}

}  // namespace engine
