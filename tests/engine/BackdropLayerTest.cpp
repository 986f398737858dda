#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/BackdropLayer.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::ui::DrawCommand;
using engine::ui::DrawKind;
using engine::ui::DrawList;
using engine::ui::TextRun;
using platform::BackdropLayer;
using platform::DrawListPainter;
using platform::SdlFontSet;
using platform::SdlRenderer;

namespace {

// A picture with a different colour in every pixel and soft alpha at its edges.
Sprite Pattern(const char* name, int size, bool opaque) {
    Sprite sprite(name, size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &sprite.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / size);
            p[1] = static_cast<std::uint8_t>(y * 255 / size);
            p[2] = static_cast<std::uint8_t>((x + y) * 127 / size);
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            p[3] = opaque || !edge ? 255 : 90;
        }
    }
    return sprite;
}

DrawCommand Picture(const Sprite* sprite, Rect rect, Color tint, bool backdrop) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Image;
    cmd.sprite = sprite;
    cmd.rect = rect;
    cmd.color = tint;
    cmd.backdrop = backdrop;
    return cmd;
}

class BackdropLayerTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 140;

    void SetUp() override {
        std::string error;
        canvas_ = platform::SoftwareCanvas::Create(WIDTH, HEIGHT, error);
        ASSERT_NE(canvas_, nullptr) << error;
        fonts_ = SdlFontSet::OpenConfigured("", error);
        if (!fonts_) GTEST_SKIP() << error;
        renderer_ = std::make_unique<SdlRenderer>(canvas_->Renderer(), *fonts_);
        layer_ = std::make_unique<BackdropLayer>(canvas_->Renderer(), canvas_->PixelFormat());
    }

    void TearDown() override {
        layer_.reset();
        renderer_.reset();
        fonts_.reset();
        canvas_.reset();
    }

    // The frame as drawn command by command in order, and as drawn through the layer.
    Sprite Direct(const DrawList& list) {
        renderer_->BeginFrame(CLEAR);
        DrawListPainter::Paint(list, *renderer_);
        renderer_->EndFrame();
        return Read();
    }
    Sprite Layered(const DrawList& list) {
        renderer_->BeginFrame();
        drawn_ = layer_->Draw(list, *renderer_, CLEAR);
        DrawListPainter::Paint(list, *renderer_, drawn_);
        renderer_->EndFrame();
        return Read();
    }
    void ExpectLayeredAsDirect(const DrawList& list, const char* when) {
        const Sprite direct = Direct(list);
        EXPECT_EQ(Layered(list).pixels, direct.pixels) << when;
    }
    Sprite Read() {
        Sprite frame;
        std::string error;
        EXPECT_TRUE(canvas_->Read(frame, error)) << error;
        return frame;
    }

    static constexpr Color CLEAR{0.2f, 0.1f, 0.3f, 1};
    std::unique_ptr<platform::SoftwareCanvas> canvas_;
    std::unique_ptr<SdlFontSet> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<BackdropLayer> layer_;
    std::vector<std::uint8_t> drawn_;
};

}  // namespace

// A background scaled to the frame, a board and tiles at fractional places, half-transparent
// and clipped ones, with other drawings between them: drawn through the layer, every pixel is
// the one drawn directly. A tile that something drawn before it overlaps stays out of the layer.
TEST_F(BackdropLayerTest, TheLayeredFrameIsTheDirectFramePixelForPixel) {
    const Sprite background = Pattern("background", 48, true);
    const Sprite board = Pattern("board", 96, false);
    const Sprite tile = Pattern("tile", 20, false);
    const Sprite glow = Pattern("glow", 30, false);
    DrawList list;
    list.commands.push_back(Picture(&background, {0, 0, WIDTH, HEIGHT}, Color::White(), true));
    list.commands.push_back(Picture(&glow, {-10.5f, -6, 60, 60}, Color{1, 1, 1, 0.8f}, false));
    list.commands.back().clipped = true;
    list.commands.back().clip = {0, 0, 100, 30.5f};  // keeps the glow off the board
    list.commands.push_back(Picture(&board, {20.25f, 31, 120.5f, 100.7f}, Color::White(), true));
    list.commands.push_back(Picture(&tile, {30.6f, 40.3f, 25.7f, 25.7f}, {1, 1, 1, 0.25f}, true));
    list.commands.push_back(Picture(&glow, {50, 50, 20, 20}, Color{1, 0.5f, 0.5f, 1}, false));
    list.commands.push_back(Picture(&tile, {56.3f, 40.3f, 25.7f, 25.7f}, Color::White(), true));
    list.commands.push_back(Picture(&tile, {82, 40.3f, 25.7f, 25.7f}, Color::White(), true));
    list.commands.back().clipped = true;
    list.commands.back().clip = {82, 40, 12.5f, 30};
    list.commands.push_back(Picture(nullptr, {120, 100, 30, 20}, Color{0, 0, 1, 0.5f}, false));
    list.commands.push_back(Picture(nullptr, {140, 110, 30, 20}, Color{0, 1, 0, 1}, true));
    list.commands.push_back(Picture(&tile, {150, 50, 20, 20}, Color::White(), false));
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.rect = {10, 100, 100, 30};
    text.color = Color::White();
    list.chars = "方阵";
    TextRun run;
    run.textLength = static_cast<std::uint32_t>(list.chars.size());
    run.x = 10.4f;
    run.y = 100;
    run.fontSize = 20;
    run.ascent = 16;
    run.color = Color::White();
    list.runs.push_back(run);
    text.runCount = 1;
    list.commands.push_back(text);

    const Sprite direct = Direct(list);
    for (int frame = 0; frame < 3; ++frame) {
        const Sprite layered = Layered(list);
        ASSERT_EQ(layered.pixels, direct.pixels) << "frame " << frame;
    }
    // The first frame is drawn directly; the second composes the layer, the third reuses it.
    EXPECT_EQ(layer_->Compositions(), 1u);
    const std::vector<std::uint8_t> joined = {1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
    // The tile after the second glow and the fill after the blue one stay out.
    EXPECT_EQ(drawn_, joined);
}

// A tint that changes every frame is drawn directly until it settles; a changed picture, tint or
// window colour composes the layer again, and the frame is always the direct one.
TEST_F(BackdropLayerTest, TheLayerFollowsChangesAndSkipsAnimations) {
    Sprite background = Pattern("background", 40, true);
    const Sprite tile = Pattern("tile", 20, false);
    DrawList list;
    list.commands.push_back(Picture(&background, {0, 0, WIDTH, HEIGHT}, Color::White(), true));
    list.commands.push_back(Picture(&tile, {40.5f, 40.5f, 30, 30}, Color::White(), true));
    list.commands.push_back(Picture(&tile, {60, 60, 20, 20}, Color::White(), false));
    auto expectSame = [&](const char* when) { ExpectLayeredAsDirect(list, when); };

    expectSame("first");
    expectSame("second");
    EXPECT_EQ(layer_->Compositions(), 1u);
    for (float alpha : {0.3f, 0.4f, 0.5f, 0.6f})  // a fade
    {
        list.commands[1].color.a = alpha;
        expectSame("fading");
    }
    EXPECT_EQ(layer_->Compositions(), 1u);
    expectSame("settled");
    EXPECT_EQ(layer_->Compositions(), 2u);

    background.pixels[0] = 255 - background.pixels[0];  // a repainted picture
    ++background.version;
    expectSame("repainted");
    expectSame("repainted, settled");
    EXPECT_EQ(layer_->Compositions(), 3u);

    list.commands[0].sprite = nullptr;  // a plain fill instead
    expectSame("plain");
    expectSame("plain, settled");
    EXPECT_EQ(layer_->Compositions(), 4u);
    expectSame("unchanged");
    EXPECT_EQ(layer_->Compositions(), 4u);
}

// Once the background and board have stayed while the cells changed, later cell changes compose
// only the cells' places again (with whatever overlaps them: here a glow over two cells), moved,
// tinted and repainted alike, and the frame stays the direct one; a change under them composes
// the whole layer.
TEST_F(BackdropLayerTest, ChangedCellsAreComposedInPlace) {
    const Sprite background = Pattern("background", 48, true);
    const Sprite board = Pattern("board", 96, false);
    Sprite tile = Pattern("tile", 20, false);
    const Sprite glow = Pattern("glow", 30, false);
    DrawList list;
    list.commands.push_back(Picture(&background, {0, 0, WIDTH, HEIGHT}, Color::White(), true));
    list.commands.push_back(Picture(&board, {20.25f, 31, 120.5f, 100.7f}, Color::White(), true));
    for (int i = 0; i < 4; ++i) {
        list.commands.push_back(Picture(&tile, {30.6f + 25.7f * static_cast<float>(i), 40.3f,
                                                25.7f, 25.7f},
                                        {1, 1, 1, 0.5f}, true));
    }
    list.commands.push_back(Picture(&glow, {70.2f, 50.5f, 30.3f, 30.3f}, {1, 1, 1, 0.6f}, true));
    list.commands.push_back(Picture(&tile, {120, 90, 20, 20}, Color::White(), false));
    auto expectSame = [&](const char* when) { ExpectLayeredAsDirect(list, when); };

    expectSame("first");
    expectSame("composed");
    list.commands[2].color = Color::White();  // a turn: a cell lights up
    expectSame("cell changed");
    expectSame("cell settled");
    EXPECT_EQ(layer_->Compositions(), 2u);
    EXPECT_EQ(layer_->PartialUpdates(), 0u);

    const struct {
        const char* what;
        std::size_t command;
        Color tint;
    } turns[] = {{"the first cell dims", 2, {1, 1, 1, 0.5f}},
                 {"a cell under the glow", 4, {1, 0.4f, 0.4f, 0.8f}},
                 {"the glow itself", 6, {1, 1, 1, 0.3f}},
                 {"the last cell", 5, {0.5f, 0.5f, 1, 1}}};
    for (const auto& turn : turns) {
        list.commands[turn.command].color = turn.tint;
        expectSame(turn.what);
    }
    list.commands[3].rect.x += 3.4f;  // moved
    expectSame("moved");
    tile.pixels[4 * 45 + 1] = 7;  // repainted: every cell is drawn again
    ++tile.version;
    expectSame("repainted");
    const DrawCommand taken = list.commands[3];  // a cell goes, and comes back
    list.commands.erase(list.commands.begin() + 3);
    expectSame("a cell gone");
    list.commands.insert(list.commands.begin() + 3, taken);
    expectSame("the cell back");
    EXPECT_EQ(layer_->Compositions(), 2u);
    EXPECT_EQ(layer_->PartialUpdates(), 8u);

    list.commands[1].color = {1, 1, 1, 0.9f};  // the board under the cells
    expectSame("board changed");
    expectSame("board settled");
    EXPECT_EQ(layer_->Compositions(), 3u);
    EXPECT_EQ(layer_->PartialUpdates(), 8u);
    // The board stays through the next turns: it goes back into the base.
    EXPECT_EQ(layer_->BaseEntries(), 1u);
    list.commands[2].color = {1, 1, 1, 0.7f};
    expectSame("a turn after the board changed");
    list.commands[5].color = {1, 1, 1, 0.7f};
    expectSame("another turn");
    expectSame("settled again");
    EXPECT_EQ(layer_->BaseEntries(), 2u);
    list.commands[3].color = {0.3f, 1, 1, 1};
    expectSame("a turn with the board in the base");
    EXPECT_EQ(layer_->Compositions(), 3u);
    EXPECT_EQ(layer_->PartialUpdates(), 11u);
}
