#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

class HitTestTest : public UiTest {
protected:
    Button* MakeButton(SceneObject* o, int* clicks) {
        auto* b = o->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(HitTestTest, TapReachesTopmostTargetInDrawingOrder) {
    SceneObject* back = Panel("back", nullptr, {0, 0, 500, 500});
    SceneObject* backChild = Panel("backChild", back, {0, 0, 300, 300});
    SceneObject* front = Panel("front", nullptr, {100, 100, 100, 100});
    EXPECT_EQ(Events().Raycast({150, 150}), front);    // later sibling above the earlier's child
    EXPECT_EQ(Events().Raycast({50, 50}), backChild);  // a child above its parent
    EXPECT_EQ(Events().Raycast({400, 400}), back);
    EXPECT_EQ(Events().Raycast({700, 700}), nullptr);

    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Events().Raycast({150, 150}), backChild);
    front->GetComponent<Image>()->raycastTarget = true;
    front->SetActive(false);
    EXPECT_EQ(Events().Raycast({150, 150}), backChild);
    front->SetActive(true);
    front->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Events().Raycast({150, 150}), backChild);

    // A root canvas with a higher sorting order is drawn, and hit, above.
    SceneObject* overlayRoot = world->CreateObject("Overlay");
    overlayRoot->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* overlay = Panel("overlay", overlayRoot, {0, 0, 60, 60});
    EXPECT_EQ(Events().Raycast({50, 50}), overlay);
    overlayRoot->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(Events().Raycast({50, 50}), backChild);
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameInteractableHandler) {
    int clicks = 0, otherClicks = 0;
    SceneObject* o = Panel("button", nullptr, {100, 100, 200, 100});
    Button* button = MakeButton(o, &clicks);
    MakeButton(Panel("other", nullptr, {400, 100, 200, 100}), &otherClicks);
    // A label on the button: the tap bubbles up to the button.
    Box("label", o, {0, 0, 200, 100})->AddComponent<Text>()->text = "开始";

    Events().TapAt({150, 150});
    EXPECT_EQ(clicks, 1);
    Events().PointerDown({150, 150});
    Events().PointerUp({450, 150});  // released on another button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    button->interactable = false;
    Events().TapAt({150, 150});
    EXPECT_TRUE(Events().Click(o));  // delivered, but ignored
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    EXPECT_TRUE(Events().Click(o));
    EXPECT_EQ(clicks, 2);
    o->SetActive(false);
    EXPECT_FALSE(Events().Click(o));

    // Taps queued by the platform are dispatched at the start of the next frame (to a button
    // that has been on screen).
    o->SetActive(true);
    world->Step(0.016f);
    world->Step(0.016f);
    Input::QueuePointerDown({150, 150});
    Input::QueuePointerUp({150, 150});
    EXPECT_EQ(clicks, 2);
    world->Step(0.016f);
    EXPECT_EQ(clicks, 3);
}

TEST_F(HitTestTest, CanvasGroupsBlockOrDisableWholeSubtrees) {
    int clicks = 0;
    SceneObject* o = Panel("button", nullptr, {0, 0, 200, 200});
    Button* button = MakeButton(o, &clicks);
    SceneObject* cover = Box("cover", nullptr, {0, 0, 500, 500});
    auto* coverGroup = cover->AddComponent<CanvasGroup>();
    Panel("shade", cover, {0, 0, 500, 500});

    Events().TapAt({100, 100});
    EXPECT_EQ(clicks, 0);  // the shade is on top
    coverGroup->blocksRaycasts = false;
    Events().TapAt({100, 100});
    EXPECT_EQ(clicks, 1);

    // A group that is not interactable lets taps hit the button but the button ignores them.
    auto* panelGroup = world->CreateObject("group")->AddComponent<CanvasGroup>();
    o->SetParent(panelGroup->GetSceneObject());
    panelGroup->GetSceneObject()->SetParent(canvasObject, 0);
    panelGroup->GetSceneObject()->Transform()->Stretch();
    panelGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Events().TapAt({100, 100});
    EXPECT_EQ(clicks, 1);
    auto* inner = o->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    Events().TapAt({100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTestTest, MasksClipTapsToTheirRectangle) {
    int clicks = 0;
    SceneObject* view = Panel("view", nullptr, {0, 0, 300, 300});
    view->AddComponent<RectMask2D>();
    SceneObject* inside = Panel("row", view, {0, 250, 300, 100});  // half out of view
    MakeButton(inside, &clicks);
    Events().TapAt({100, 280});
    EXPECT_EQ(clicks, 1);
    Events().TapAt({100, 320});  // the visible-looking lower half is clipped away
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().Raycast({100, 320}), nullptr);

    view->GetComponent<RectMask2D>()->SetEnabled(false);
    view->AddComponent<Mask>()->showMaskGraphic = false;
    EXPECT_EQ(Events().Raycast({100, 320}), nullptr);
    EXPECT_EQ(Events().Raycast({100, 100}), view);  // a hidden mask graphic still catches taps
}

TEST_F(HitTestTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    SceneObject* viewport = Panel("viewport", nullptr, {0, 0, 400, 400});
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = Box("content", viewport, {0, 0, 400, 1000});
    scroll->content = content->Transform();
    int clicks = 0;
    MakeButton(Panel("item", content, {0, 100, 400, 100}), &clicks);

    Events().Drag({200, 150}, {200, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->Transform()->GetWorldRect().y, -100);
    EXPECT_FALSE(scroll->IsDragging());
    // A small wobble below the drag threshold is still a tap.
    Events().PointerDown({200, 60});
    Events().PointerMove({203, 62});
    Events().PointerUp({203, 62});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui::test
