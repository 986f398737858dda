/*
 * Runs the SDL platform end to end on a small widget scene: a red background and a blue button
 * with a white label. SetUp creates the platform before the world; the tests then advance frames
 * by hand or through Run, and check pixels, clicks and quitting. Screen, Input and Application
 * hold static state, so they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SdlPlatform.h"

using namespace engine;

namespace {

// Places a widget by a pixel rectangle measured from its parent's top left corner. With both
// anchors on one point, sizeDelta is the full size rather than an addition to the parent's.
SceneObject* Box(World& world, const char* name, SceneObject* parent, Rect r) {
    SceneObject* o = world.CreateObject(name, parent);
    ui::RectTransform* t = o->Transform();
    t->anchorMin = t->anchorMax = {0, 0};
    t->pivot = {0, 0};
    t->anchoredPosition = {r.x, r.y};
    t->sizeDelta = {r.width, r.height};
    return o;
}

struct Rgb {
    int r, g, b;
};

// Pixels are stored row by row, four bytes each, and alpha is dropped. In a picture 270 wide, (5,
// 470) starts at byte (470 * 270 + 5) * 4 = 507620. The caller must keep x and y inside the
// picture.
Rgb PixelAt(const Sprite& s, int x, int y) {
    const std::uint8_t* p = &s.pixels[(static_cast<std::size_t>(y) * s.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The whole platform on SDL's off-screen video driver and software renderer: a real window
// (never shown), the frame loop, text and screenshots, without a display.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Create, because SDL reads the variable when its video system starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::Reset();
        Input::Reset();
        Application::Reset();
        platform::PlatformConfig config;
        config.window.width = 270;
        config.window.height = 480;
        config.window.sizeChosen = true;
        config.window.renderer = platform::RendererChoice::Software;
        config.audio = false;
        std::string error;
        platform_ = platform::SdlPlatform::Create(config, error);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // copes with null pointers.
        ASSERT_NE(platform_, nullptr) << error;

        world_ = std::make_unique<World>();
        SceneObject* root = world_->CreateObject("Canvas");
        auto* canvas = root->AddComponent<ui::Canvas>();
        // One layout unit is one pixel, so the rectangles below can be compared directly with
        // screenshot coordinates and taps.
        canvas->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
        Box(*world_, "Background", root, {0, 0, 270, 480})->AddComponent<ui::Image>()->color =
            Color::Rgb(200, 0, 0);
        SceneObject* button = Box(*world_, "Button", root, {35, 100, 200, 80});
        button->AddComponent<ui::Image>()->color = Color::Rgb(0, 0, 200);
        button->AddComponent<ui::Button>()->onClick.Subscribe([this] { ++clicks_; });
        auto* label = Box(*world_, "Label", button, {0, 0, 200, 80})->AddComponent<ui::Text>();
        label->text = "开始游戏";
        label->fontSize = 40;
        label->color = Color::White();
        label->alignment = ui::TextAnchor::MiddleCenter;
        // The label covers the whole button, so it is taken out of hit testing to let taps reach
        // the button beneath.
        label->raycastTarget = false;
    }

    void TearDown() override {
        // The world goes first, while the platform that ran its frames still exists.
        world_.reset();
        platform_.reset();
        unsetenv("SDL_VIDEODRIVER");
        Screen::Reset();
        Input::Reset();
        Application::Reset();
    }

    std::unique_ptr<platform::SdlPlatform> platform_;
    std::unique_ptr<World> world_;
    int clicks_ = 0;
};

}  // namespace

TEST_F(SdlPlatformTest, RunsFramesDrawsTheWidgetsAndWritesScreenshots) {
    EXPECT_EQ(Screen::Width(), 270);
    EXPECT_EQ(Screen::Height(), 480);
    // The platform's font measures text now: an ideograph is one em wide.
    EXPECT_NEAR(ui::TextMeasurer::Current().Advance(U'方', 40, false), 40, 0.5);

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(platform_->RunFrame(*world_));
    EXPECT_GE(platform_->StartupMilliseconds(), 0);
    EXPECT_EQ(platform_->FrameTimes().Count(), 4u);  // the first frame counts as start-up

    const auto path = std::filesystem::path(FANGZHEN_BINARY_DIR) / "sdl_platform_test.png";
    const platform::ScreenshotResult shot = platform_->SaveScreenshot(*world_, path.string());
    ASSERT_TRUE(shot.success) << shot.error;
    const auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    const ImageDecodeResult png = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(png.success) << png.error;
    ASSERT_EQ(png.sprite.width, 270);
    ASSERT_EQ(png.sprite.height, 480);
    // Left of the button, which starts at x = 35, and below its end at y = 180, so only the
    // background shows.
    const Rgb corner = PixelAt(png.sprite, 5, 470);
    EXPECT_EQ(corner.r, 200);
    EXPECT_EQ(corner.b, 0);
    // Just inside the button's corner and clear of the text: four 40 px ideographs centred in 200
    // px span about x = 55 to 215.
    EXPECT_EQ(PixelAt(png.sprite, 40, 105).b, 200);
    // The label: white glyph pixels in the middle of the button.
    int white = 0;
    for (int y = 110; y < 170; ++y)
        for (int x = 50; x < 220; ++x) {
            const Rgb p = PixelAt(png.sprite, x, y);
            // Background and button each have channels at 0, so only glyph pixels pass all three
            // thresholds; dim antialiased edges are not counted.
            white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    EXPECT_GT(white, 150);
    EXPECT_EQ(platform_->Fonts().MissingGlyphCount(), 0u);
}

TEST_F(SdlPlatformTest, QueuedTapsReachTheWidgetsAndQuittingEndsTheLoop) {
    ASSERT_TRUE(platform_->RunFrame(*world_));
    // The centre of the button: 35 + 200 / 2 and 100 + 80 / 2. Press and release are queued
    // together, and one frame must turn them into exactly one click.
    Input::QueuePointerDown({135, 140});
    Input::QueuePointerUp({135, 140});
    ASSERT_TRUE(platform_->RunFrame(*world_));
    EXPECT_EQ(clicks_, 1);

    int frames = 0;
    platform_->Run(*world_, [&] {
        // Quitting on the third callback must end Run before a fourth.
        if (++frames == 3) Application::Quit();
    });
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(platform_->QuitRequested());
    // The request stays in force after Run returns, so a single frame is refused too.
    EXPECT_FALSE(platform_->RunFrame(*world_));
}

TEST_F(SdlPlatformTest, GivesTheTextMeasurerBackWhenDestroyed) {
    // Kept only to compare addresses; it must not be dereferenced once the platform is gone.
    const ui::TextMeasurer* own = &ui::TextMeasurer::Current();
    platform_.reset();
    EXPECT_NE(&ui::TextMeasurer::Current(), own);
}
