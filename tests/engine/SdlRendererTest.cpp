#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteSupply.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

using engine::Color;
using engine::Rect;
using engine::Sprite;
using platform::FontStyle;
using platform::SdlFontSet;
using platform::SdlRenderer;

namespace {

using Pixel = std::array<int, 3>;

Sprite Solid(const char* name, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Sprite sprite(name, size, size);
    for (std::size_t i = 0; i < sprite.pixels.size(); i += 4) {
        sprite.pixels[i] = r;
        sprite.pixels[i + 1] = g;
        sprite.pixels[i + 2] = b;
        sprite.pixels[i + 3] = 255;
    }
    return sprite;
}

// SDL's software renderer on an off-screen picture: no display needed.
class SdlRendererTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 120;

    void SetUp() override {
        std::string error;
        canvas_ = platform::SoftwareCanvas::Create(WIDTH, HEIGHT, error);
        ASSERT_NE(canvas_, nullptr) << error;
        fonts_ = SdlFontSet::OpenConfigured("", error);
        if (!fonts_) GTEST_SKIP() << error;
        renderer_ = std::make_unique<SdlRenderer>(canvas_->Renderer(), *fonts_);
        renderer_->BeginFrame(Color::Black());
    }

    void TearDown() override {
        renderer_.reset();
        fonts_.reset();
        canvas_.reset();
    }

    Pixel At(int x, int y) {
        Read();
        const std::uint8_t* p = &frame_.pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Pixels in the rectangle that are not the black background.
    int LitPixels(int x0, int y0, int x1, int y1) {
        Read();
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p =
                    &frame_.pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                lit += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    void Read() {
        std::string error;
        ASSERT_TRUE(canvas_->Read(frame_, error)) << error;
    }

    std::unique_ptr<platform::SoftwareCanvas> canvas_;
    std::unique_ptr<SdlFontSet> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    Sprite frame_;
};

}  // namespace

TEST_F(SdlRendererTest, DrawsTintedPicturesPlainRectanglesAndRespectsTheClip) {
    const Sprite red = Solid("red", 8, 255, 0, 0);
    renderer_->DrawImage(&red, {0, 0, 40, 40}, SdlRenderer::FULL_UV, Color::White());
    renderer_->DrawImage(&red, {50, 0, 40, 40}, SdlRenderer::FULL_UV, Color{1, 1, 1, 0.5f});
    renderer_->DrawImage(nullptr, {100, 0, 40, 40}, SdlRenderer::FULL_UV, Color{0, 0, 1, 1});
    renderer_->SetClip(Rect{150, 0, 10, 10});
    renderer_->FillRect({150, 0, 40, 40}, Color::White());
    renderer_->SetClip(Rect{0, 0, 0, 0});  // an empty clip hides everything
    renderer_->FillRect({0, 60, 200, 60}, Color::White());
    renderer_->SetClip(std::nullopt);

    EXPECT_EQ(At(20, 20), (Pixel{255, 0, 0}));
    const Pixel half = At(70, 20);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_EQ(half[1], 0);
    EXPECT_EQ(At(120, 20), (Pixel{0, 0, 255}));
    EXPECT_EQ(At(155, 5), (Pixel{255, 255, 255}));
    EXPECT_EQ(At(155, 20), (Pixel{0, 0, 0}));
    EXPECT_EQ(LitPixels(0, 60, WIDTH, HEIGHT), 0);
}

TEST_F(SdlRendererTest, DrawsPartOfAPictureAndRadialSectors) {
    // Left half red, right half green.
    Sprite halves = Solid("halves", 8, 255, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) {
            halves.pixels[(y * 8 + x) * 4] = 0;
            halves.pixels[(y * 8 + x) * 4 + 1] = 255;
        }
    renderer_->DrawImage(&halves, {0, 0, 40, 40}, {0.5f, 0, 0.5f, 1}, Color::White());
    EXPECT_EQ(At(5, 20), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(35, 20), (Pixel{0, 255, 0}));

    // A quarter from the top, clockwise: the upper right quarter only, tinted.
    renderer_->DrawSector(nullptr, {100, 0, 100, 100}, Color{0, 1, 0, 1}, -90, 90);
    EXPECT_EQ(At(170, 30), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(130, 30), (Pixel{0, 0, 0}));
    EXPECT_EQ(At(170, 70), (Pixel{0, 0, 0}));
    // A countdown ring: each new fill is cut once, a repeated one comes from the cache.
    const Sprite ring = Solid("ring", 64, 255, 255, 255);
    const std::uint64_t before = renderer_->SpriteCache().Uploads();
    for (float sweep : {300.f, 299.f, 300.f, 299.f})
        renderer_->DrawSector(&ring, {10, 50, 60, 60}, Color::White(), -90, sweep);
    // Two cuts; a picture only ever cut needs no texture of its own.
    EXPECT_EQ(renderer_->SpriteCache().Uploads(), before + 2);
}

// Pieces that share an edge at fractional positions (a sliced picture at a scale that is not
// whole) cover every pixel between them, pictures and plain fills alike.
TEST_F(SdlRendererTest, PiecesSharingAnEdgeLeaveNoGap) {
    const Sprite red = Solid("red", 8, 255, 0, 0);
    const float edges[] = {10.6f, 31.2f, 52.9f, 73.7f, 95.5f};
    for (int i = 0; i + 1 < 5; ++i) {
        const Rect piece{edges[i], 0.4f, edges[i + 1] - edges[i], 20.7f};
        renderer_->DrawImage(&red, piece, {0, 0, 0.5f, 1}, Color::White());
        renderer_->FillRect({piece.x, 30.6f, piece.width, 20.7f}, Color::White());
        // Rows too: one piece under another.
        renderer_->FillRect({150.3f, edges[i], 30.f, edges[i + 1] - edges[i]}, Color::White());
    }
    for (int x = 11; x < 95; ++x) {
        ASSERT_EQ(At(x, 10), (Pixel{255, 0, 0})) << x;
        ASSERT_EQ(At(x, 40), (Pixel{255, 255, 255})) << x;
    }
    for (int y = 11; y < 95; ++y)
        ASSERT_EQ(At(160, y), (Pixel{255, 255, 255})) << y;
}

TEST_F(SdlRendererTest, PicturesUploadOnceAndAgainWhenTheyChange) {
    Sprite picture = Solid("picture", 8, 255, 0, 0);
    auto& cache = renderer_->SpriteCache();
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->DrawImage(&picture, {0, 0, 20, 20}, SdlRenderer::FULL_UV, Color::White());
        renderer_->EndFrame();
    }
    EXPECT_EQ(cache.Uploads(), 1u);

    picture.pixels[0] = 0;  // changed and announced
    ++picture.version;
    renderer_->DrawImage(&picture, {0, 0, 20, 20}, SdlRenderer::FULL_UV, Color::White());
    renderer_->EndFrame();
    EXPECT_EQ(cache.Uploads(), 2u);

    // Another picture in the same place, as when one is freed and the next takes its memory.
    picture = Solid("picture", 8, 0, 0, 255);
    renderer_->DrawImage(&picture, {0, 0, 20, 20}, SdlRenderer::FULL_UV, Color::White());
    EXPECT_EQ(cache.Uploads(), 3u);
    EXPECT_EQ(At(10, 10), (Pixel{0, 0, 255}));

    // Not drawn for a long while: dropped.
    for (std::uint64_t i = 0; i <= platform::SpriteTextureCache::UNUSED_FRAMES_BEFORE_DROP + 1; ++i)
        renderer_->EndFrame();
    EXPECT_EQ(cache.Size(), 0u);
}

// A picture that only feeds textures is painted when first drawn and lets its pixels go a while
// after its last upload; it is painted again (the same picture, the same version) only when a
// texture of it is missing after that: another size, a cut, or after its textures were dropped.
TEST_F(SdlRendererTest, PicturesPaintedOnDemandKeepOnlyTheirTextures) {
    Sprite picture;
    picture.name = "on_demand";
    picture.width = picture.height = 16;
    int paints = 0;
    engine::SpriteSupply::Add(
        picture,
        [&](Sprite& into) {
            ++paints;
            into.pixels = Solid("on_demand", 16, 0, 0, 255).pixels;
        },
        engine::SpriteSupply::Use::TextureOnly);
    auto& cache = renderer_->SpriteCache();
    const auto drawFrames = [&](std::uint64_t frames) {
        for (std::uint64_t frame = 0; frame < frames; ++frame) {
            renderer_->DrawImage(&picture, {0, 0, 16, 16}, SdlRenderer::FULL_UV, Color::White());
            renderer_->EndFrame();
        }
    };
    drawFrames(platform::SpriteTextureCache::FRAMES_BEFORE_PIXELS_GO - 1);
    EXPECT_FALSE(picture.pixels.empty());
    // Drawn at another size meanwhile: made from the pixels still there.
    renderer_->DrawImage(&picture, {40, 40, 8, 8}, SdlRenderer::FULL_UV, Color::White());
    EXPECT_EQ(paints, 1);
    drawFrames(platform::SpriteTextureCache::FRAMES_BEFORE_PIXELS_GO + 1);
    EXPECT_TRUE(picture.pixels.empty());
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(cache.Uploads(), 2u);
    EXPECT_EQ(At(8, 8), (Pixel{0, 0, 255}));

    const std::uint32_t version = picture.version;
    renderer_->DrawImage(&picture, {40, 0, 4, 4}, SdlRenderer::FULL_UV, Color::White());
    renderer_->DrawImage(&picture, {0, 0, 16, 16}, SdlRenderer::FULL_UV, Color::White());
    renderer_->DrawSector(&picture, {60, 0, 10, 10}, Color::White(), 0, 180);
    renderer_->EndFrame();
    EXPECT_EQ(paints, 2);  // for the cut; both sizes come from their textures
    EXPECT_EQ(picture.version, version);
    EXPECT_EQ(cache.Uploads(), 3u);
    EXPECT_EQ(At(42, 2), (Pixel{0, 0, 255}));

    for (std::uint64_t i = 0; i <= platform::SpriteTextureCache::UNUSED_FRAMES_BEFORE_DROP + 1; ++i)
        renderer_->EndFrame();
    EXPECT_EQ(cache.Size(), 0u);
    renderer_->BeginFrame(Color::Black());
    renderer_->DrawImage(&picture, {0, 0, 16, 16}, SdlRenderer::FULL_UV, Color::White());
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(At(8, 8), (Pixel{0, 0, 255}));
    engine::SpriteSupply::Remove(&picture);
    EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(SdlRendererTest, PicturesDrawnSmallComeFromHalvedCopiesWithoutAliasing) {
    // Single-pixel black and white checks: at a sixth of the size or so, an even grey.
    Sprite checks("checks", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &checks.pixels[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
            p[3] = 255;
        }
    renderer_->DrawImage(&checks, {0, 0, 10, 10}, SdlRenderer::FULL_UV, Color::White());
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x)
            EXPECT_NEAR(At(x, y)[0], 128, 8) << x << "," << y;
    // Only the reduced copy: a picture never drawn at full size has no full-size texture.
    EXPECT_EQ(renderer_->SpriteCache().Uploads(), 1u);
    EXPECT_EQ(renderer_->SpriteCache().Bytes(), 16u * 16 * 4);
}

// Drawn at a size of its own on a second frame, a picture (a part of it too, tinted, blended,
// clipped) comes from a copy at that size, with the pixels of drawing it scaled (SDL scales a
// picture without a tint a little differently: by two at most). A size that changes every frame
// gets no copies; a texture that only fed copies for a while is let go.
TEST_F(SdlRendererTest, PicturesKeptAtASizeAreCopiedOneToOneWithTheSamePixels) {
    Sprite pattern("pattern", 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &pattern.pixels[(y * 40 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 6);
            p[2] = static_cast<std::uint8_t>(255 - x * 3);
            p[3] = static_cast<std::uint8_t>(x < 20 ? 255 : 120 + y);
        }
    const Sprite under = Solid("under", 4, 40, 160, 90);
    auto& cache = renderer_->SpriteCache();
    auto drawFrame = [&](float grow) {
        renderer_->BeginFrame(Color::Black());
        renderer_->DrawImage(&under, {0, 0, 200, 120}, SdlRenderer::FULL_UV, Color::White(), false);
        renderer_->DrawImage(&pattern, {10.5f, 5.2f, 57.3f + grow, 31}, SdlRenderer::FULL_UV,
                             Color{1, 0.8f, 0.6f, 0.7f});
        renderer_->DrawImage(&pattern, {10, 60, 60 + grow, 55}, SdlRenderer::FULL_UV,
                             Color::White());
        renderer_->SetClip(Rect{100, 0, 30, 50});
        renderer_->DrawImage(&pattern, {90.25f, 10, 70, 90}, {0.25f, 0.5f, 0.5f, 0.5f},
                             Color::White());
        renderer_->SetClip(std::nullopt);
        renderer_->EndFrame();
        Read();
        return frame_;
    };
    // The largest difference of a colour channel within x0 <= x < x1.
    auto largestDifference = [](const Sprite& a, const Sprite& b, int x0, int x1) {
        int largest = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = (static_cast<std::size_t>(y) * WIDTH + x) * 4 + c;
                    largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
                }
        return largest;
    };
    const Sprite scaled = drawFrame(0);
    EXPECT_EQ(cache.ScaledCopies(), 0u);
    for (int frame = 0; frame < 2; ++frame) {
        const Sprite copied = drawFrame(0);
        EXPECT_EQ(cache.ScaledCopies(), 3u);
        EXPECT_LE(largestDifference(copied, scaled, 0, 90), 2);
        // The copy under the clip is made whole and clipped as it is drawn.
        EXPECT_EQ(At(140, 30), (Pixel{40, 160, 90}));
        EXPECT_NE(At(110, 30), (Pixel{40, 160, 90}));
    }
    for (int y = 0; y < 55; ++y)  // the tinted one exactly
        for (int x = 0; x < 90; ++x)
            ASSERT_EQ(std::memcmp(&scaled.pixels[(y * WIDTH + x) * 4],
                                  &frame_.pixels[(y * WIDTH + x) * 4], 3),
                      0)
                << x << "," << y;
    for (float grow = 1; grow < 5; ++grow)
        drawFrame(grow);
    EXPECT_EQ(cache.ScaledCopies(), 3u);

    // Drawn only from its copies for a while, the picture's own texture goes (the one under
    // it stays) and comes back when another size needs it.
    for (std::uint64_t i = 0; i <= platform::SpriteTextureCache::UNUSED_LEVEL_FRAMES_BEFORE_DROP;
         ++i) {
        renderer_->DrawImage(&under, {0, 0, 200, 120}, SdlRenderer::FULL_UV, Color::White(), false);
        renderer_->DrawImage(&pattern, {10, 60, 60, 55}, SdlRenderer::FULL_UV, Color::White());
        renderer_->EndFrame();
    }
    EXPECT_EQ(cache.LevelTextures(), 1u);
    const std::uint64_t uploads = cache.Uploads();
    renderer_->DrawImage(&pattern, {150, 60, 40, 40}, SdlRenderer::FULL_UV, Color::White());
    EXPECT_EQ(cache.Uploads(), uploads + 1);
    EXPECT_EQ(At(155, 80), (Pixel{30, 120, 240}));
}

TEST_F(SdlRendererTest, TextIsRasterisedOnceAndColouredWhenDrawn) {
    auto& cache = renderer_->TextCache();
    for (Color color : {Color::White(), Color{1, 0, 0, 1}, Color{0, 1, 0, 0.5f}})
        renderer_->DrawTextRun("黑方胜利", 24, FontStyle{}, color, 10, 40);
    EXPECT_EQ(cache.Stats().rasterised, 1u);
    EXPECT_EQ(cache.Stats().hits, 2u);
    // Four ideographs of 24 px, drawn above the baseline at y = 40.
    EXPECT_GT(LitPixels(10, 16, 10 + 96, 44), 200);
    EXPECT_EQ(LitPixels(110, 0, WIDTH, HEIGHT), 0);
    EXPECT_EQ(LitPixels(0, 50, WIDTH, HEIGHT), 0);

    // Size and style are part of the key.
    renderer_->DrawTextRun("黑方胜利", 24, FontStyle{true, false}, Color::White(), 10, 90);
    renderer_->DrawTextRun("黑方胜利", 25, FontStyle{}, Color::White(), 10, 90);
    EXPECT_EQ(cache.Stats().rasterised, 3u);
}

TEST_F(SdlRendererTest, TextCacheEvictsTheLeastRecentlyUsedRunsBeyondItsBudget) {
    // Room for about two runs of this size.
    const std::size_t budget = 2 * 60 * 30 * 4;
    platform::TextTextureCache cache(canvas_->Renderer(), *fonts_, budget);
    ASSERT_NE(cache.Get("一二", 24, {}), nullptr);
    ASSERT_NE(cache.Get("三四", 24, {}), nullptr);
    ASSERT_NE(cache.Get("一二", 24, {}), nullptr);  // now the most recent
    ASSERT_NE(cache.Get("五六", 24, {}), nullptr);  // pushes out 三四
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Stats().evicted, 1u);
    cache.Get("一二", 24, {});
    EXPECT_EQ(cache.Stats().rasterised, 3u);
    cache.Get("三四", 24, {});
    EXPECT_EQ(cache.Stats().rasterised, 4u);
    EXPECT_EQ(cache.Get("", 24, {}), nullptr);
}

TEST_F(SdlRendererTest, TextCacheKeepsTheRunsOfTheLastFrameAndTrimsTheRestToItsBudget) {
    // Room for about two runs, but a screen of four: drawn again, they are not rasterised again.
    const std::size_t budget = 2 * 60 * 30 * 4;
    platform::TextTextureCache cache(canvas_->Renderer(), *fonts_, budget,
                                     platform::TextTextureCache::Trim::AtEndOfFrame);
    const std::array<const char*, 4> runs{"一二", "三四", "五六", "七八"};
    for (int frame = 0; frame < 3; ++frame) {
        for (const char* run : runs)
            ASSERT_NE(cache.Get(run, 24, {}), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Stats().rasterised, 4u);
    EXPECT_EQ(cache.Stats().evicted, 0u);
    EXPECT_GT(cache.Bytes(), budget);
    // Another screen of one run: the runs it does not draw go, down to the budget.
    cache.Get("九十", 24, {});
    cache.EndFrame();
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Stats().evicted, 3u);
    cache.Get("九十", 24, {});
    EXPECT_EQ(cache.Stats().rasterised, 5u);
}

TEST_F(SdlRendererTest, AMissingFontNamesTheFontFlag) {
    std::string error;
    EXPECT_EQ(SdlFontSet::OpenConfigured("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("--font"), std::string::npos) << error;
}

TEST_F(SdlRendererTest, FontCoversTheGameTextsAndReportsEachMissingGlyphOnce) {
    EXPECT_NE(fonts_->File().family.find(platform::FontLocator::DEFAULT_FAMILY), std::string::npos);
    engine::LogCapture log;
    fonts_->CheckCoverage("黑棋: 12枚 | 白棋: 10枚 胜率: 57% 「敬请期待」\n");
    EXPECT_EQ(fonts_->MissingGlyphCount(), 0u);
    fonts_->CheckCoverage("\xee\x80\x80 and \xee\x80\x80 again");  // U+E000, private use
    fonts_->CheckCoverage("\xee\x80\x80");
    EXPECT_EQ(fonts_->MissingGlyphCount(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "U+E000"));
}
