/*
 * Decodes PNG and JPEG data into sprites of four bytes per pixel, RGBA, and encodes sprites as
 * PNG. Decode chooses the decoder by the leading bytes and checks the limits against the header
 * before it allocates pixels. DecodeToFit reads the size first: a picture that fits goes to
 * Decode, a larger one is fed row by row to an ImageDownscaler without a full-size sprite. libjpeg
 * and libpng's row interface report errors by longjmp, so the functions that call setjmp leave row
 * buffers, sprites and scalers to their callers.
 */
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
#include <optional>

#include "engine/ImageDownscaler.h"

namespace engine {
namespace {

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

// Returns an empty text when the size is allowed. The 64-bit parameters keep the product from
// overflowing: 65536 x 65536 is 4,294,967,296, too much for 32 bits.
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

// Uses libpng's simplified interface, which reports errors by return value instead of jumping, so
// ordinary C++ objects are fine in this frame.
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
    // Must be set before PNG_IMAGE_SIZE, which takes the channel count from it: 100 x 50 pixels
    // give 20,000 bytes. libpng converts other colour types to this format while reading.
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

// `manager` must stay the first member: libjpeg holds only a pointer to it, and the handlers cast
// that pointer back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool dataMissing;
};

// libjpeg requires that this handler does not return. The message is stored first, because the
// code at the jump point builds the error text from it.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns about missing or broken data and pads the picture with grey; we refuse.
void OnJpegMessage(j_common_ptr info, int level) {
    // Warnings have level -1; 0 and above are trace messages. Decoding goes on after a warning, so
    // the callers look at dataMissing at the end.
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE) {
        errors->dataMissing = true;
        info->err->format_message(info, errors->message);
    }
}

// Routes libjpeg's errors and warnings into `errors`; the caller sets the jump point itself, in
// its own frame, before the first libjpeg call.
void InstallJpegErrors(jpeg_decompress_struct& info, JpegErrors& errors) {
    // Cleared first; clearing after jpeg_std_error would wipe the handlers it fills in.
    std::memset(&errors, 0, sizeof errors);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
}

// Adobe CMYK JPEGs store inverted ink values, so plain products give RGB.
void CmykToRgba(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // A stored value of 200 with k = 128 gives 200 * 128 / 255 = 100. The fourth byte turns
        // into opaque alpha once the three products have used it.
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
    InstallJpegErrors(info, errors);
    // setjmp returns 0 when first called. A later libjpeg error comes back here with 1, frees the
    // decoder's memory and reports the stored message.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error.assign("JPEG: ").append(errors.message);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Checked between the header and jpeg_start_decompress, so a huge declared size is refused
    // before the pixel buffer is allocated.
    error = CheckLimits(info.image_width, info.image_height, limits);
    if (!error.empty()) {
        jpeg_destroy_decompress(&info);
        return;
    }
    // libjpeg does not convert CMYK or YCCK to RGB. It can deliver both as CMYK, which CmykToRgba
    // then turns into RGBA in place.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    sprite.width = static_cast<int>(info.output_width);
    sprite.height = static_cast<int>(info.output_height);
    sprite.pixels.resize(static_cast<std::size_t>(sprite.width) * sprite.height * 4);
    while (info.output_scanline < info.output_height) {
        // Each row is written straight into its place in the sprite. libjpeg advances
        // output_scanline with each row it delivers, which also ends the loop.
        JSAMPROW row = sprite.pixels.data() +
                       static_cast<std::size_t>(info.output_scanline) * sprite.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tested after jpeg_finish_decompress, since reading on to the end marker can itself raise a
    // warning about missing data.
    if (errors.dataMissing) {
        error.assign("JPEG: ").append(errors.message);
        return;
    }
    if (cmyk) CmykToRgba(sprite.pixels);
}

// The error text decides the outcome. A failure returns a fresh result, so a partly filled sprite
// is not passed on.
ImageDecodeResult DecodeJpeg(std::span<const std::uint8_t> data, const ImageLimits& limits) {
    ImageDecodeResult result;
    DecodeJpegInto(data, limits, result.sprite, result.error);
    if (!result.error.empty()) return Failure(std::move(result.error));
    result.success = true;
    return result;
}

// Scaled decoding keeps its libpng and libjpeg state in plain structs and its buffers in the
// caller's frame: a decoder error longjmps out of the functions below.
struct PngSource {
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

// A plain array, so that the error handler can fill it and jump without skipping a destructor.
struct PngFailure {
    char message[256];
};

// Must not return to libpng. Messages longer than 255 characters are cut to fit the buffer.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints to stderr; warnings do not affect the result.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The offset never passes the end of the data, so this subtraction cannot wrap, whereas offset
    // + count could. png_error does not return, so the copy runs only when enough bytes are left.
    if (source->data.size() - source->offset < count) png_error(png, "truncated data");
    std::memcpy(out, source->data.data() + source->offset, count);
    source->offset += count;
}

// On success `error` is empty and `scaler` has received the rows; the caller then takes the
// picture from it.
void DecodePngScaledInto(std::span<const std::uint8_t> data, int maxWidth, int maxHeight,
                         const ImageLimits& limits, std::vector<std::uint8_t>& row,
                         std::optional<ImageDownscaler>& scaler, std::string& error) {
    PngSource source{data, 0};
    PngFailure failure{};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null when either of the two structs could not be created, so one test covers both.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "PNG: out of memory";
        return;
    }
    // Has to precede the reading calls below, since an error in them jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error.assign("PNG: ").append(failure.message);
        return;
    }
    png_set_read_fn(png, &source, ReadPngBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    error = CheckLimits(width, height, limits);
    if (!error.empty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    // Together these turn the PNG colour types into 8-bit RGBA: palettes, low-depth grey and
    // transparency chunks are expanded, 16-bit channels cut to 8, grey spread to RGB, and alpha
    // 255 added where there is none. png_read_update_info then makes the row size below reflect
    // them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // png_read_row writes as many bytes as the layout says, so a layout other than four bytes per
    // pixel could overrun `row`.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "PNG: unexpected pixel layout";
        return;
    }
    row.resize(static_cast<std::size_t>(w) * 4);
    scaler.emplace(ImageDownscaler::Size{w, h},
                   ImageDownscaler::FitSize(w, h, maxWidth, maxHeight));
    // Without libpng's interlace handling the passes of an interlaced picture come as small
    // pictures of their own, which the box averaging takes wherever their pixels belong.
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        // In a picture 10 pixels wide the first pass holds 2 columns, 0 and 8. `row` is sized for
        // the full width, so the rows of the passes fit in it.
        const int columns = interlaced ? static_cast<int>(PNG_PASS_COLS(width, pass)) : w;
        const int rows = interlaced ? static_cast<int>(PNG_PASS_ROWS(height, pass)) : h;
        // Small pictures have empty passes: the second one starts at column 4, so a width of 4
        // leaves it nothing. libpng passes over these itself, so reading a row for one would put
        // the loop out of step.
        if (columns == 0 || rows == 0) continue;
        for (int r = 0; r < rows; ++r) {
            png_read_row(png, row.data(), nullptr);
            // Maps the pass's row and columns back to the full picture. In the second pass, row 1
            // is picture row 8, and its pixels belong to columns 4, 12, 20 and so on.
            const int y = interlaced ? static_cast<int>(PNG_ROW_FROM_PASS_ROW(r, pass)) : r;
            const int firstColumn = interlaced ? static_cast<int>(PNG_PASS_START_COL(pass)) : 0;
            const int step = interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1;
            scaler->AddRow(y, row.data(), columns, firstColumn, step);
        }
    }
    // Reads the chunks after the pixels, so an error there still fails the decoding.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

// The smallest scale n/8 of libjpeg at which the picture still covers the target size.
void ChooseJpegScale(jpeg_decompress_struct& info, ImageDownscaler::Size target) {
    // For a 4000 x 3000 picture and a target of 1200 x 900, n = 2 gives 1000 x 750, too small, and
    // n = 3 gives 1500 x 1125, which is taken. The scaler does the rest. If no step covers the
    // target, 8/8 remains, the full size. The header must have been read before.
    info.scale_denom = 8;
    for (unsigned n = 1; n <= 8; ++n) {
        info.scale_num = n;
        jpeg_calc_output_dimensions(&info);
        if (static_cast<int>(info.output_width) >= target.width &&
            static_cast<int>(info.output_height) >= target.height)
            return;
    }
}

// As in the PNG variant, the rows go to `scaler` and an empty `error` means success. Here libjpeg
// does part of the reduction while decoding, which saves work.
void DecodeJpegScaledInto(std::span<const std::uint8_t> data, int maxWidth, int maxHeight,
                          const ImageLimits& limits, std::vector<std::uint8_t>& row,
                          std::optional<ImageDownscaler>& scaler, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    InstallJpegErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error.assign("JPEG: ").append(errors.message);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    const ImageDownscaler::Size target =
        ImageDownscaler::FitSize(static_cast<int>(info.image_width),
                                 static_cast<int>(info.image_height), maxWidth, maxHeight);
    ChooseJpegScale(info, target);
    // The limits apply to the size after libjpeg's reduction, not to the stored size, so a JPEG
    // that Decode refuses as too large may still be decoded here.
    error = CheckLimits(info.output_width, info.output_height, limits);
    if (!error.empty()) {
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    row.resize(static_cast<std::size_t>(w) * 4);
    scaler.emplace(ImageDownscaler::Size{w, h}, target);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // `row` holds exactly one line, so the conversion covers that line only, and the next read
        // overwrites it.
        if (cmyk) CmykToRgba(row);
        scaler->AddRow(y, row.data(), w);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The scaler has its rows by now, but the error makes the caller discard them.
    if (errors.dataMissing) error.assign("JPEG: ").append(errors.message);
}

// The picture's size from its header, or none.
std::optional<ImageDownscaler::Size> HeaderSize(std::span<const std::uint8_t> data,
                                                ImageFormat format) {
    if (format == ImageFormat::Png) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
            return std::nullopt;
        const ImageDownscaler::Size size{static_cast<int>(image.width),
                                         static_cast<int>(image.height)};
        png_image_free(&image);
        return size;
    }
    // JPEG: scanned for the first start-of-frame marker.
    for (std::size_t i = 2; i + 9 < data.size();) {
        if (data[i] != 0xff) return std::nullopt;
        const std::uint8_t marker = data[i + 1];
        // A marker may be preceded by extra 0xff fill bytes; step over them one at a time.
        if (marker == 0xff) {
            ++i;
            continue;
        }
        // Big-endian, and it counts its own two bytes but not the marker's. With bytes 0x00 0x10
        // the length is 16, so the next marker is 18 bytes on.
        const std::size_t length = (std::size_t{data[i + 2]} << 8) | data[i + 3];
        // 0xc4, 0xc8 and 0xcc lie in this range but do not start a frame: they are Huffman tables,
        // a reserved code and arithmetic coding conditions.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        // After the marker, the length and one precision byte come the height at i + 5 and the
        // width at i + 7. The loop condition keeps i + 8 inside the data.
        if (startOfFrame)
            return ImageDownscaler::Size{(data[i + 7] << 8) | data[i + 8],
                                         (data[i + 5] << 8) | data[i + 6]};
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

ImageDecodeResult ImageCodec::DecodeToFit(std::span<const std::uint8_t> data, int maxWidth,
                                          int maxHeight, const ImageLimits& limits) {
    if (maxWidth <= 0 || maxHeight <= 0) return Failure("no room to fit the picture in");
    const ImageFormat format = DetectFormat(data);
    if (format == ImageFormat::Unknown) return Failure("neither PNG nor JPEG data");
    const std::optional<ImageDownscaler::Size> size = HeaderSize(data, format);
    // A picture that fits, or whose header the decoders must judge, is decoded as it is.
    if (!size || (size->width <= maxWidth && size->height <= maxHeight))
        return Decode(data, limits);
    std::vector<std::uint8_t> row;
    std::optional<ImageDownscaler> scaler;
    std::string error;
    if (format == ImageFormat::Png) {
        DecodePngScaledInto(data, maxWidth, maxHeight, limits, row, scaler, error);
    } else {
        DecodeJpegScaledInto(data, maxWidth, maxHeight, limits, row, scaler, error);
    }
    if (!error.empty()) return Failure(std::move(error));
    ImageDecodeResult result;
    // The scaler is set here: both functions leave `error` empty only after they have created it.
    result.sprite = scaler->Finish();
    result.success = true;
    return result;
}

// Data shorter than a signature does not match it, so empty input gives Unknown.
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
    // libpng is given only a pointer and reads width * height * 4 bytes from it, so a buffer of
    // another size must be refused: 10 x 10 pixels need exactly 400 bytes.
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
    // Speed before size (a noisy photo compresses many times slower otherwise), written once
    // into a buffer of the largest size it can take.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound on the file's size. The write call replaces `size` with the bytes actually
    // used, and the buffer is then cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    result.bytes.resize(size);
    if (png_image_write_to_memory(&image, result.bytes.data(), &size, 0, sprite.pixels.data(), 0,
                                  nullptr)) {
        result.bytes.resize(size);
        result.bytes.shrink_to_fit();
        result.success = true;
        return result;
    }
    result.error = std::string("PNG: ") + image.message;
    result.bytes.clear();
    png_image_free(&image);
    return result;
}

}  // namespace engine
