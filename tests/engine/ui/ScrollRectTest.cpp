/*
 * Checks that a scroll view moves its content by drag, wheel, velocity and scrollbar, and holds it
 * within its range. The fixture lets a layout group and a size fitter give the content its height,
 * so a World step has to run before any position means something. The 1000-unit content in a
 * 400-unit view leaves 600 units of travel, and the tests read the position as the content's top
 * edge, from 0 down to -600. Normalized positions run the other way, from 1 at the top to 0 at the
 * end.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

// A 400 x 400 view onto a list of ten 100-unit rows.
class ScrollRectTest : public UiTest {
protected:
    // The base SetUp comes first because it creates the world and canvas that Panel builds on.
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* view = Panel("view", nullptr, {0, 0, 400, 400});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->scrollSensitivity = 50;
        SceneObject* content = world->CreateObject("content", view);
        content->Transform()->SetAnchors({0, 0}, {1, 0});
        // With the anchors on the parent's top edge and the pivot at the content's top, the fitted
        // height grows downwards and the first row stays in place.
        content->Transform()->pivot = {0.5f, 0};
        content->Transform()->sizeDelta = {0, 0};
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            world->CreateObject("row", content)->AddComponent<LayoutElement>()->preferredHeight =
                100;
        }
        scroll->content = content->Transform();
        world->Step(0.016f);
    }
    // The view's top is at screen y 0, so this is also the scroll offset, negative once scrolled.
    float ContentTop() { return scroll->content->GetWorldRect().y; }

    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragAndWheelMoveTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll->content->GetWorldRect().height, 1000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    Events().Drag({200, 300}, {200, 100});
    EXPECT_FLOAT_EQ(ContentTop(), -200);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200 / 600.f, 1e-5f);
    // Two drags of 380 on top of the 200 already scrolled ask for 960, well past the 600
    // available.
    Events().Drag({200, 390}, {200, 10});
    Events().Drag({200, 390}, {200, 10});
    EXPECT_FLOAT_EQ(ContentTop(), -600);  // clamped at the bottom
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    Events().Wheel({200, 200}, {0, 1});  // wheel up shows earlier rows
    EXPECT_FLOAT_EQ(ContentTop(), -550);
    Events().Wheel({600, 600}, {0, 1});  // not over the view
    EXPECT_FLOAT_EQ(ContentTop(), -550);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    Events().Wheel({200, 200}, {0, 3});
    EXPECT_FLOAT_EQ(ContentTop(), 0);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesSlowsAndStopsAtTheEdge) {
    scroll->SetVelocity({0, -400});  // moving up, towards the end of the list
    world->Step(0.1f);
    const float afterOne = ContentTop();
    EXPECT_LT(afterOne, 0);
    EXPECT_LT(-scroll->Velocity().y, 400);
    world->Advance(10, 0.1f);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    // Where the glide ends depends on the slowdown, so only the limit is checked here; the next
    // part forces the edge itself.
    EXPECT_GE(ContentTop(), -600);

    scroll->SetVelocity({0, -100000});
    world->Advance(1, 0.1f);
    EXPECT_FLOAT_EQ(ContentTop(), -600);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    // This velocity would carry the content back down, where there is room, so staying at -600
    // shows that StopMovement dropped it.
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    world->Step(0.1f);
    EXPECT_FLOAT_EQ(ContentTop(), -600);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll->movementType = MovementType::Elastic;
    Events().PointerDown({200, 100});
    Events().PointerMove({200, 150});
    Events().PointerMove({200, 300});
    const float pulled = ContentTop();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200);  // follows only part of the way
    Events().PointerUp({200, 300});
    // Comparing with 0 by EXPECT_FLOAT_EQ leaves practically no tolerance: the spring has to land
    // on the edge, not just come near it.
    world->Advance(1, 1.f / 60);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheContentAndMovesIt) {
    SceneObject* bar = Panel("bar", nullptr, {400, 0, 20, 400});
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->handleRect = Panel("handle", bar, {0, 0, 0, 0})->Transform();
    scroll->verticalScrollbar = scrollbar;
    world->Step(0.016f);
    // The handle takes the visible share, 400 / 1000. At the bottom its top is therefore at 400 -
    // 0.4 * 400 = 240.
    EXPECT_FLOAT_EQ(scrollbar->Size(), 0.4f);
    EXPECT_FLOAT_EQ(scrollbar->Value(), 1);
    EXPECT_NEAR(scrollbar->handleRect->GetWorldRect().y, 0, 1e-3f);

    scrollbar->SetValue(0);  // to the bottom
    // The content moves within SetValue; the handle is read only after the next step.
    EXPECT_FLOAT_EQ(ContentTop(), -600);
    world->Step(0.016f);
    EXPECT_NEAR(scrollbar->handleRect->GetWorldRect().y, 240, 1e-3f);

    world->DestroyImmediate(bar);
    EXPECT_EQ(scroll->verticalScrollbar, nullptr);
    // The scroll view has to get through a step with its bar gone.
    world->Step(0.016f);
}

}  // namespace
}  // namespace engine::ui::test
