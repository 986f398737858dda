/*
 * Checks how rectangles are placed in their parents and how canvas units become screen pixels. The
 * tests build objects through UiTest, write anchors, pivots, offsets or scale into the transform
 * and read the world rectangle back with no World step between, so rectangles must follow the
 * current fields. The canvas test varies the shared Screen size and the scale mode under one box.
 * The last test covers Screen alone and, having no fixture, resets that shared state itself.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Allows a thousandth of a unit for float rounding. A mismatch is reported at a line in here, not
// at the caller's.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleTopDown) {
    SceneObject* corner = Box("corner", nullptr, {100, 200, 300, 400});
    ExpectRect(corner->Transform()->GetWorldRect(), {100, 200, 300, 400});

    // Anchored to the parent's centre, pivot at the bottom-right corner.
    RectTransform* centred = world->CreateObject("centred", canvasObject)->Transform();
    centred->pivot = {1, 1};
    centred->sizeDelta = {100, 50};
    // The anchor point is 540, 960 and a pivot of 1, 1 puts the whole rectangle above and left of
    // it: 540 - 100 = 440, 960 - 50 = 910.
    ExpectRect(centred->GetWorldRect(), {440, 910, 100, 50});

    RectTransform* stretched = world->CreateObject("stretched", canvasObject)->Transform();
    stretched->Stretch();
    ExpectRect(stretched->GetWorldRect(), {0, 0, 1080, 1920});
    stretched->SetOffsetMin({10, 20});
    // The maximum offset counts from the far corner, so negative values go inwards: 1080 - 10 - 30
    // = 1040 wide, 1920 - 20 - 40 = 1860 high.
    stretched->SetOffsetMax({-30, -40});
    ExpectRect(stretched->GetWorldRect(), {10, 20, 1040, 1860});
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(stretched->OffsetMax(), (Vector2{-30, -40}));

    // Bottom edge, 10 units in.
    RectTransform* footer = world->CreateObject("footer", canvasObject)->Transform();
    footer->SetInsetAndSizeFromParentEdge(Edge::Bottom, 10, 100);
    EXPECT_NEAR(footer->GetWorldRect().y, 1810, 1e-3f);
    EXPECT_NEAR(footer->GetWorldRect().height, 100, 1e-3f);

    // A size set with stretched anchors keeps the anchors.
    RectTransform* bar = world->CreateObject("bar", canvasObject)->Transform();
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->SetSize({500, 80});
    // Along a stretched axis sizeDelta is added to the anchor span, so 500 in a 1080 parent is
    // stored as 500 - 1080.
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, -580);
    ExpectRect(bar->GetWorldRect(), {290, 920, 500, 80});
}

TEST_F(RectTransformTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    SceneObject* parent = Box("parent", nullptr, {100, 100, 200, 200});
    parent->Transform()->pivot = {0.5f, 0.5f};
    parent->Transform()->anchoredPosition = {200, 200};  // same place, pivot now centred
    parent->Transform()->SetScale(2);
    // The 100 units on each side of the pivot at 200 become 200, so the edges land on 0 and 400.
    // The local rectangle leaves the scale out.
    ExpectRect(parent->Transform()->GetWorldRect(), {0, 0, 400, 400});
    ExpectRect(parent->Transform()->GetLocalRect(), {100, 100, 200, 200});

    SceneObject* child = Box("child", parent, {10, 10, 10, 10});
    ExpectRect(child->Transform()->GetWorldRect(), {20, 20, 20, 20});
    // The child starts at 20 on screen under a scale of 2, so 30 maps back to (30 - 20) / 2 = 5.
    const Vector2 local = child->Transform()->ScreenToLocal({30, 30});
    EXPECT_NEAR(local.x, 5, 1e-4f);
    EXPECT_NEAR(local.y, 5, 1e-4f);
}

TEST_F(RectTransformTest, CanvasScalesReferenceUnitsToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // At 1080 x 1080 the width ratio is 1 and the height ratio 0.5625. Blending their logarithms
    // half and half gives the square root, 0.75; a plain average would give 0.78125.
    const Case cases[] = {
        {540, 960, 0, 0.5f},        // same shape, half size
        {1080, 1080, 0, 1},         // width matched
        {1080, 1080, 1, 0.5625f},   // height matched
        {1080, 1080, 0.5f, 0.75f},  // logarithmic blend
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().x, c.width / c.scale, 1e-2f);
    }
    Screen::SetSize(540, 960);
    canvas->matchWidthOrHeight = 0;
    SceneObject* box = Box("box", nullptr, {100, 200, 300, 400});
    ExpectRect(box->Transform()->GetWorldRect(), {50, 100, 150, 200});
    // A root canvas covers the screen whatever its own fields say.
    canvasObject->Transform()->sizeDelta = {5, 5};
    ExpectRect(canvasObject->Transform()->GetWorldRect(), {0, 0, 540, 960});

    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2;
    ExpectRect(box->Transform()->GetWorldRect(), {200, 400, 600, 800});
}

TEST(ScreenTest, SafeAreaDefaultsToTheScreenAndConvertsToTopDown) {
    Screen::Reset();
    Screen::SetSize(1000, 2000);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1000, 2000}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    Screen::SetSafeArea({0, 100, 1000, 1800});  // 100 px kept clear at the bottom and top
    EXPECT_EQ(Screen::ToTopDown(Screen::SafeArea()), (Rect{0, 100, 1000, 1800}));
    // An uneven margin shows the flip, which the even one above cannot: 2000 - 50 - 1850 = 100
    // from the top.
    Screen::SetSafeArea({0, 50, 1000, 1850});
    EXPECT_EQ(Screen::ToTopDown(Screen::SafeArea()), (Rect{0, 100, 1000, 1850}));
    Screen::SetSize(2000, 1000);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::Reset();
}

}  // namespace
}  // namespace engine::ui::test
