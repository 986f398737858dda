/*
 * Builds small pictures in memory and checks what the codec makes of them: exact PNG round trips,
 * JPEGs turned into opaque RGBA, refusal of oversized, damaged or inconsistent input, and
 * shrinking to fit a box. Sprites from Pattern or Quadrants go through Png or InterlacedPng to
 * become encoded bytes, and WithPngSize and WithJpegSize then patch a header so that it claims
 * another size. Refusals go through ExpectRefused, which wants an error text and no pixels. The
 * random bytes made here come from fixed seeds, so a failure repeats. The last test feeds
 * ImageDownscaler by hand, without any encoded data.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"
#include "engine/ImageDownscaler.h"
#include "support/TestPictures.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;
using test_pictures::Jpeg;
using test_pictures::Quadrants;

// Fills alpha like any other byte, so most pixels are partly transparent. Without noise, byte i
// depends on its channel and its pixel i / 4: byte 7, the alpha of pixel 1, is 7 * 37 + 11 = 270,
// which wraps to 14.
Sprite Pattern(int width, int height, bool noisy = false) {
    Sprite sprite("pattern", width, height);
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < sprite.pixels.size(); ++i) {
        sprite.pixels[i] = noisy ? static_cast<std::uint8_t>(rng())
                                 : static_cast<std::uint8_t>((i * 37 + i / 4 * 11) % 256);
    }
    return sprite;
}

// A failed encode is recorded with EXPECT, not ASSERT, because gtest's ASSERT macros return
// without a value and so cannot be used in a function that returns bytes.
Bytes Png(const Sprite& sprite) {
    PngEncodeResult encoded = ImageCodec::EncodePng(sprite);
    EXPECT_TRUE(encoded.success) << encoded.error;
    return encoded.bytes;
}

// The checksum PNG chunks carry, worked out bit by bit without a table; quick enough for the 17
// bytes it is used on.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites bytes in place, highest first, and does not grow the vector: at + size must lie
// within it. With size 2, 5000 (0x1388) becomes 0x13, 0x88.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// Rewrites the IHDR size of a PNG (with a valid checksum) without touching its pixel data.
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The 8-byte signature, the chunk length and the chunk type, 4 bytes each, come first, so the
    // width starts at 16 and the height at 20.
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    // Must come after both writes. The checksum covers the type and the 13 data bytes, 12 to 28,
    // and is stored right behind them at 29.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);
    return png;
}

// Rewrites the frame size of a baseline JPEG.
Bytes WithJpegSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    // Starts behind the two-byte start marker. The bound keeps the furthest byte written, i + 8,
    // inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            // Marker, segment length (2 bytes each) and sample precision (1 byte) precede the
            // size, and JPEG stores the height before the width.
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    // Marks the test as failed but lets it run on with the unpatched bytes.
    ADD_FAILURE() << "no baseline frame header";
    return jpeg;
}

void ExpectRefused(const ImageDecodeResult& result) {
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.sprite.pixels.empty());
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    // The varied alpha matters: multiplying colours by it on the way and dividing again would lose
    // low bits and break the exact comparison below.
    const Sprite original = Pattern(7, 5);
    const Bytes png = Png(original);
    EXPECT_EQ(ImageCodec::DetectFormat(png), ImageFormat::Png);

    const ImageDecodeResult decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded.success) << decoded.error;
    EXPECT_EQ(decoded.sprite.width, 7);
    EXPECT_EQ(decoded.sprite.height, 5);
    EXPECT_EQ(decoded.sprite.pixels, original.pixels);
}

TEST(ImageCodecTest, JpegDecodesToOpaqueRgba) {
    for (bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "grayscale" : "colour");
        const Bytes jpeg = Jpeg(32, 16, gray);
        EXPECT_EQ(ImageCodec::DetectFormat(jpeg), ImageFormat::Jpeg);
        const ImageDecodeResult decoded = ImageCodec::Decode(jpeg);
        ASSERT_TRUE(decoded.success) << decoded.error;
        ASSERT_EQ(decoded.sprite.width, 32);
        ASSERT_EQ(decoded.sprite.height, 16);
        ASSERT_EQ(decoded.sprite.pixels.size(), 32u * 16 * 4);
        auto at = [&](int x, int y, int c) { return decoded.sprite.pixels[(y * 32 + x) * 4 + c]; };
        // Centres of the top-left (red) and bottom-right (white) quadrants.
        const int red[3] = {220, gray ? 220 : 30, gray ? 220 : 30};
        // JPEG is lossy, hence a tolerance of 12 levels. In the grayscale picture all three
        // channels of the first quadrant are expected near 220.
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(at(4, 4, c), red[c], 12);
            EXPECT_NEAR(at(27, 12, c), 240, 12);
        }
        // Steps through the alpha bytes only. JPEG stores no alpha, so the decoder has to fill in
        // 255 itself.
        for (std::size_t i = 3; i < decoded.sprite.pixels.size(); i += 4)
            ASSERT_EQ(decoded.sprite.pixels[i], 255);
    }
}

TEST(ImageCodecTest, OverLargeImagesAreRefusedFromTheirHeader) {
    const Bytes png = Png(Pattern(4, 4));
    const Bytes jpeg = Jpeg(16, 16, false);
    // At four bytes a pixel this header asks for 14.4 GB, more than 32 bits can count, while the
    // file holds the data of 16 pixels.
    ExpectRefused(ImageCodec::Decode(WithPngSize(png, 60000, 60000)));
    ExpectRefused(ImageCodec::Decode(WithPngSize(png, 4097, 1)));
    ExpectRefused(ImageCodec::Decode(WithJpegSize(jpeg, 5000, 16)));
    ExpectRefused(ImageCodec::Decode(WithJpegSize(jpeg, 16, 4097)));
    // A patched file also lacks the pixel data it claims and could fail for that reason, so the
    // message is checked to show that the size was the cause.
    EXPECT_NE(ImageCodec::Decode(WithPngSize(png, 1, 5000)).error.find("too large"),
              std::string::npos);

    // The total number of pixels counts too.
    const Bytes square = Png(Pattern(10, 10));
    // This file is intact, so the limit alone decides. 10 x 10 is 100 pixels: refused at 99,
    // accepted at exactly 100.
    ImageLimits limits;
    limits.maxPixels = 99;
    ExpectRefused(ImageCodec::Decode(square, limits));
    limits.maxPixels = 100;
    EXPECT_TRUE(ImageCodec::Decode(square, limits).success);
}

TEST(ImageCodecTest, GarbageAndTruncatedDataAreRefused) {
    std::mt19937 rng(11);
    // The prefix is a copy, but the generator is shared by reference, so each call continues the
    // sequence and gets different noise.
    auto noise = [&rng](Bytes prefix, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            prefix.push_back(static_cast<std::uint8_t>(rng()));
        return prefix;
    };
    // Noise hardly compresses, which keeps the files long enough for the cuts below to fall inside
    // the picture data.
    const Bytes png = Png(Pattern(64, 64, /*noisy=*/true));
    const Bytes jpeg = Jpeg(64, 64, false, /*noisy=*/true);
    const Bytes pngSignature(png.begin(), png.begin() + 8);
    // The PNG cuts go from the bare signature (8 bytes) over signature plus IHDR chunk (8 + 25 =
    // 33) to a file lacking its last 30 bytes, which are the 12 of the IEND chunk and 18 before
    // it.
    const Bytes cases[] = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        noise({}, 512),
        noise(pngSignature, 512),
        noise({0xff, 0xd8, 0xff}, 512),
        Bytes(png.begin(), png.begin() + 8),
        Bytes(png.begin(), png.begin() + 33),
        Bytes(png.begin(), png.begin() + png.size() / 2),
        Bytes(png.begin(), png.end() - 30),
        Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
        Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 4),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        ExpectRefused(ImageCodec::Decode(cases[i]));
    }
}

TEST(ImageCodecTest, EncodingNeedsAConsistentPixelBuffer) {
    Sprite empty;
    EXPECT_FALSE(ImageCodec::EncodePng(empty).success);
    Sprite shortBuffer("short", 4, 4);
    // 4 x 4 RGBA needs 64 bytes; trusting width and height here would read past the 10 that exist.
    shortBuffer.pixels.resize(10);
    const PngEncodeResult result = ImageCodec::EncodePng(shortBuffer);
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.bytes.empty());
}

// libpng's write callback. It is called many times for one file, each time with the next piece, so
// it appends to the vector registered through png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// An Adam7-interlaced RGBA PNG, which the simplified writer cannot make.
Bytes InterlacedPng(const Sprite& sprite) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendPng, nullptr);
    png_set_IHDR(png, info, sprite.width, sprite.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Adam7 has 7 passes. The caller hands over every full row in each of them, and libpng picks
    // out the pixels that belong to the pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < sprite.height; ++y)
            png_write_row(png,
                          sprite.pixels.data() + static_cast<std::size_t>(y) * sprite.width * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageCodecTest, DecodeToFitScalesLargePicturesDownKeepingTheirAspect) {
    struct Case {
        const char* name;
        Bytes data;
        int width, height;
        int tolerance;  // JPEG is lossy
    };
    // The longer side becomes 512 and the other follows: 3000 * 512 / 4000 = 384, and 20 * 512 /
    // 600 = 17.07 gives 17. The 64x48 picture already fits and is not enlarged. PNG gets no
    // tolerance, since averaging equal colours must give the same colour.
    const Case cases[] = {
        {"4000x3000 JPEG", Jpeg(4000, 3000, false), 512, 384, 14},
        {"3000x4000 JPEG", Jpeg(3000, 4000, false), 384, 512, 14},
        {"600x20 JPEG", Jpeg(600, 20, false), 512, 17, 14},
        {"1200x600 PNG", Png(Quadrants(1200, 600)), 512, 256, 0},
        {"1200x600 interlaced PNG", InterlacedPng(Quadrants(1200, 600)), 512, 256, 0},
        {"1001x1001 PNG", Png(Quadrants(1001, 1001)), 512, 512, 0},
        {"64x48 PNG", Png(Quadrants(64, 48)), 64, 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageDecodeResult decoded = ImageCodec::DecodeToFit(c.data, 512, 512);
        ASSERT_TRUE(decoded.success) << decoded.error;
        const Sprite& sprite = decoded.sprite;
        ASSERT_EQ(sprite.width, c.width);
        ASSERT_EQ(sprite.height, c.height);
        ASSERT_EQ(sprite.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        auto at = [&](int x, int y, int channel) {
            return sprite.pixels[(static_cast<std::size_t>(y) * sprite.width + x) * 4 + channel];
        };
        // The middle of each quadrant keeps its colour.
        const int reds[4] = {220, 30, 30, 240};
        // Quadrants are numbered left to right, top row first. For q = 1 in a 512 x 384 result,
        // the point is x = 3 * 512 / 4 = 384, y = 384 / 4 = 96.
        const int greens[4] = {30, 220, 30, 240};
        for (int q = 0; q < 4; ++q) {
            const int x = (q % 2 == 0 ? 1 : 3) * c.width / 4;
            const int y = (q < 2 ? 1 : 3) * c.height / 4;
            EXPECT_NEAR(at(x, y, 0), reds[q], c.tolerance) << "quadrant " << q;
            EXPECT_NEAR(at(x, y, 1), greens[q], c.tolerance) << "quadrant " << q;
            EXPECT_EQ(at(x, y, 3), 255);
        }
    }
    // Interlacing changes nothing of the result.
    EXPECT_EQ(ImageCodec::DecodeToFit(Png(Quadrants(900, 700)), 512, 512).sprite.pixels,
              ImageCodec::DecodeToFit(InterlacedPng(Quadrants(900, 700)), 512, 512).sprite.pixels);
}

TEST(ImageCodecTest, DecodeToFitChecksJpegLimitsAtTheScaleItDecodesAndPngAtItsOwnSize) {
    const Bytes jpeg = Jpeg(4000, 3000, false);  // decoded at 1/4: 1000 x 750
    ImageLimits limits;
    // An eighth would give 500 x 375, short of the 512 x 384 result, so a quarter is the coarsest
    // scale that serves. Its width of 1000 just meets this limit, though the file itself is 4000
    // wide.
    limits.maxWidth = 1000;
    EXPECT_TRUE(ImageCodec::DecodeToFit(jpeg, 512, 512, limits).success);
    limits.maxWidth = 999;
    ExpectRefused(ImageCodec::DecodeToFit(jpeg, 512, 512, limits));
    // A PNG is measured at its full width of 1200, even though the result would be 512 wide.
    ExpectRefused(ImageCodec::DecodeToFit(Png(Quadrants(1200, 600)), 512, 512, limits));
    ExpectRefused(ImageCodec::DecodeToFit(WithPngSize(Png(Pattern(4, 4)), 5000, 5000), 512, 512));
    ExpectRefused(
        ImageCodec::DecodeToFit(Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), 512, 512));
    const Bytes png = Png(Quadrants(1200, 600));
    ExpectRefused(
        ImageCodec::DecodeToFit(Bytes(png.begin(), png.begin() + png.size() / 2), 512, 512));
}

TEST(ImageCodecTest, ShrinkingAveragesColoursByTheirAlpha) {
    ImageDownscaler scaler({2, 2}, {1, 1});
    // Each pixel counts by its alpha, so the red one weighs nothing. A plain average would give a
    // red of 64 and a blue of 125 instead of 0 and 167.
    const std::uint8_t transparentRed[] = {255, 0, 0, 0, 0, 0, 200, 255};
    const std::uint8_t blue[] = {0, 0, 200, 255, 0, 0, 100, 255};
    scaler.AddRow(0, transparentRed, 2);
    scaler.AddRow(1, blue, 2);
    const Sprite sprite = scaler.Finish();
    ASSERT_EQ(sprite.pixels.size(), 4u);
    EXPECT_EQ(sprite.pixels[0], 0) << "an invisible colour bleeds in";
    EXPECT_EQ(sprite.pixels[2], 167);  // (200 + 200 + 100) / 3
    EXPECT_EQ(sprite.pixels[3], 191);  // 3 / 4 opaque
}

}  // namespace
