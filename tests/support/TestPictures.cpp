/*
 * Paints a picture of four flat colours and encodes pictures as PNG through the engine's codec or
 * as JPEG through libjpeg. The sprite and the JPEG rows both take their colours from QuadrantOf,
 * so a decoded file can be compared with the same layout.
 */
#include "support/TestPictures.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <random>

#include "engine/ImageCodec.h"

namespace test_pictures {

namespace {

constexpr std::uint8_t kQuadrantColours[4][3] = {
    {220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {240, 240, 240}};

int QuadrantOf(int x, int y, int width, int height) {
    // The lower half adds 2 and the right half adds 1. With odd sizes the middle goes right and
    // down: in 5x5, pixel (2,1) gives 0 + 1, the second colour.
    return (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
}

}  // namespace

engine::Sprite Quadrants(int width, int height) {
    engine::Sprite sprite("quadrants", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* rgb = kQuadrantColours[QuadrantOf(x, y, width, height)];
            std::uint8_t* p = sprite.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
    }
    return sprite;
}

Bytes Png(const engine::Sprite& sprite) { return engine::ImageCodec::EncodePng(sprite).bytes; }

Bytes Jpeg(int width, int height, bool gray, bool noisy) {
    // The fixed seed gives the same noise on every call.
    std::mt19937 rng(5);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it must be set before this call; the quality comes
    // after, as the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* rgb = kQuadrantColours[QuadrantOf(x, y, width, height)];
            for (int c = 0; c < info.input_components; ++c)
                row[x * info.input_components + c] = noisy ? static_cast<JSAMPLE>(rng()) : rgb[c];
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the last data and sets the final memory and size, so the bytes can be copied only
    // after this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(memory, memory + size);
    std::free(memory);
    return bytes;
}

}  // namespace test_pictures
