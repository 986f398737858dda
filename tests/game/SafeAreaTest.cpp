// Safe-area fitting: the controller on its own, the list helper, and the screens of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/TestWorld.h"
#include "ui/EqualizeVerticalChildren.h"
#include "ui/SafeAreaController.h"
#include "ui/UIManager.h"

using namespace game;
using engine::Rect;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector2;

namespace {

// The anchors (y-down, as the widgets use them) of a bottom-up rectangle on a 1080 x 1920 screen.
std::pair<Vector2, Vector2> AnchorsOf(Rect r) {
    // The upper edge of the bottom-up rectangle, y + height, becomes the smaller y anchor because
    // the axis is turned over. For {0, 60, 1080, 1800} the anchors are (0, 1 - 1860/1920 =
    // 0.03125) and (1, 1 - 60/1920 = 0.96875). The divisors are fixed, so this holds only while
    // the screen is 1080 x 1920.
    return {{r.x / 1080, 1 - (r.y + r.height) / 1920}, {(r.x + r.width) / 1080, 1 - r.y / 1920}};
}

// Holds the world and the object that Make created last. The anchor helpers read that object, so
// Make has to run before them, and again after the object has been destroyed.
struct SafeAreaControllerTest : ::testing::Test {
    TestWorld world;
    engine::SceneObject* object = nullptr;

    // Builds the object inactive, lets the caller set fields, then activates it, so the
    // controller's first fit already sees the configured values. A safe area meant for that first
    // fit must be set before this call.
    SafeAreaController* Make(const std::function<void(SafeAreaController&)>& configure = {}) {
        object = world.World().CreateObject("SafeArea");
        object->SetActive(false);
        auto* controller = object->AddComponent<SafeAreaController>();
        if (configure) configure(*controller);
        object->SetActive(true);
        return controller;
    }
    Vector2 Min() const { return object->Transform()->anchorMin; }
    Vector2 Max() const { return object->Transform()->anchorMax; }
    void ExpectAnchors(Rect bottomUp) const {
        const auto [min, max] = AnchorsOf(bottomUp);
        EXPECT_NEAR(Min().x, min.x, 1e-5);
        EXPECT_NEAR(Min().y, min.y, 1e-5);
        EXPECT_NEAR(Max().x, max.x, 1e-5);
        EXPECT_NEAR(Max().y, max.y, 1e-5);
    }
};

// Each case reads the result straight after Make, without a frame step, so the fit has to happen
// on activation.
TEST_F(SafeAreaControllerTest, FitsTheReportedAreaWithTheLowerInsetCappedAndReduced) {
    struct Case {
        const char* name;
        Rect reported;
        float reduction;
        Rect applied;
    };
    // The cap and the reduction move the lower edge and keep the upper one. An area from 300 to
    // 1800 capped at 200 becomes y 200, height 1600; with a reduction of 250, 200 - 250 stops at 0
    // and the height is 1800. An area of 100 + 1900 = 2000 ends above 1920, so the full screen is
    // used instead.
    const Case cases[] = {
        {"a plain safe area", {0, 60, 1080, 1800}, 0, {0, 60, 1080, 1800}},
        {"a lower inset of 300 is capped at 200", {0, 300, 1080, 1500}, 0, {0, 200, 1080, 1600}},
        {"a reduction past the capped inset leaves 0",
         {0, 300, 1080, 1500},
         250,
         {0, 0, 1080, 1800}},
        {"a negative y: the full screen", {0, -10, 1080, 1900}, 0, {0, 0, 1080, 1920}},
        {"past the screen's top: the full screen", {0, 100, 1080, 1900}, 0, {0, 0, 1080, 1920}},
        {"no height: the full screen", {0, 100, 1080, 0}, 0, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSafeArea(c.reported);
        SafeAreaController* controller =
            Make([&](SafeAreaController& s) { s.topInsetReductionPixels = c.reduction; });
        EXPECT_EQ(controller->GetCurrentSafeArea(), c.applied);
        ExpectAnchors(c.applied);
        // Removed at once so that the next case has a single controller in the world; Make then
        // points object at the new one.
        world.World().DestroyImmediate(object);
    }
}

TEST_F(SafeAreaControllerTest, ReFitsOnTheNextCheckAfterARotationOrAResize) {
    Screen::SetSafeArea({0, 60, 1080, 1800});
    Make();
    // Plants an anchor that no fit in this test produces. While 0.3 is still there, no fit has
    // been applied since.
    auto scramble = [&] { object->Transform()->anchorMin = {0.3f, 0.3f}; };
    scramble();
    world.Advance(0.6);
    EXPECT_EQ(Min().x, 0.3f) << "nothing changed, so nothing is re-applied";

    // The safe area stays the same, so the expected anchors equal those of the first fit. The
    // planted 0.3 is what shows that the rotation caused a new fit.
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    world.Advance(0.5);
    ExpectAnchors({0, 60, 1080, 1800});

    // A larger window with the same safe area: the anchors follow at the next check.
    Screen::SetSize(1080, 2400);
    // ExpectAnchors divides by 1920 and cannot be used at this height. The expected values are 1 -
    // 60/2400 = 0.975 and 1 - 1860/2400 = 0.225.
    world.Advance(0.55);
    EXPECT_NEAR(Max().y, 1 - 60.f / 2400, 1e-5);
    EXPECT_NEAR(Min().y, 1 - 1860.f / 2400, 1e-5);
}

// The area changes after the first fit and a single step follows, so an interval that is not
// positive must neither stop the checks nor delay them past the next frame.
TEST_F(SafeAreaControllerTest, AnIntervalOfZeroOrLessChecksOnceAFrame) {
    for (float interval : {0.f, -1.f}) {
        SCOPED_TRACE(interval);
        Screen::SetSafeArea({0, 60, 1080, 1800});
        Make([&](SafeAreaController& s) { s.checkInterval = interval; });
        Screen::SetSafeArea({0, 100, 1080, 1700});
        world.Step();
        ExpectAnchors({0, 100, 1080, 1700});
        world.World().DestroyImmediate(object);
    }
}

TEST_F(SafeAreaControllerTest, WithoutTheFallbackAnUnusableAreaLeavesTheRectangleAsItWas) {
    Screen::SetSafeArea({0, 60, 1080, 1800});
    // EveryFrame mode lets one step stand for a check, with no interval to wait out.
    SafeAreaController* controller = Make([](SafeAreaController& s) {
        s.fallbackToFullScreen = false;
        s.updateMode = SafeAreaController::UpdateMode::EveryFrame;
    });
    // An adjustment that leaves no height is refused too.
    controller->topInsetScale = std::numeric_limits<float>::quiet_NaN();
    Screen::SetSafeArea({0, 100, 1080, 1700});
    world.Step();
    // With a NaN scale the expected lower inset is 0, while the upper edge stays at 100 + 1700 =
    // 1800.
    ExpectAnchors({0, 0, 1080, 1800});
    controller->topInsetScale = 1;
    controller->maxTopInsetPixels = 0;
    // With this switch off the reported area is expected unchanged. Were the cap of 0 still
    // applied, y would be 0 and the height 1800 instead of 100 and 1700.
    controller->applyTopSafeArea = false;
    Screen::SetSafeArea({0, 100, 1080, 1700});
    // Fits immediately; no frame is stepped before the anchors are read.
    controller->ForceRefresh();
    ExpectAnchors({0, 100, 1080, 1700});
}

TEST(EqualizeVerticalChildrenTest, EveryChildSharesTheHeightWithAtLeastTheMinimum) {
    TestWorld world;
    engine::SceneObject* list = world.World().CreateObject("List");
    // Kept inactive until both children exist, so the helper finds the complete list when it comes
    // alive.
    list->SetActive(false);
    auto* equalize = list->AddComponent<EqualizeVerticalChildren>();
    equalize->respectPreferredHeight = false;
    auto* tall = list->CreateChild("Tall")->AddComponent<engine::ui::LayoutElement>();
    tall->minHeight = 120;
    tall->preferredHeight = 300;
    engine::SceneObject* plain = list->CreateChild("Plain");
    list->SetActive(true);
    world.Step();
    // Tall keeps its own minimum of 120, above the 80 that Plain receives below. Its preferred
    // height of 300 is replaced by -1, so it no longer asks for more than its equal flexible
    // share.
    EXPECT_EQ(tall->minHeight, 120);
    EXPECT_EQ(tall->preferredHeight, -1);
    EXPECT_EQ(tall->flexibleHeight, 1);
    // Plain was created without a LayoutElement, so the helper has to add one itself.
    auto* made = plain->GetComponent<engine::ui::LayoutElement>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->minHeight, 80);
    EXPECT_EQ(made->flexibleHeight, 1);
}

// Every control shown on screen, with its screen rectangle (top-down pixels).
void CollectControls(const engine::SceneObject& object, std::vector<std::string>& names,
                     std::vector<Rect>& rects) {
    // An inactive object ends the walk for its whole subtree, so a hidden screen yields empty
    // lists. Names and rectangles are appended together and share an index.
    if (!object.ActiveInHierarchy()) return;
    if (object.GetComponent<engine::ui::Selectable>()) {
        names.push_back(object.Name());
        rects.push_back(object.Transform()->GetWorldRect());
    }
    for (const auto& child : object.Children())
        CollectControls(*child, names, rects);
}

TEST(SafeAreaSceneTest, ScreensKeepTheirControlsInsideTheSafeAreaAndBackdropsFillTheWindow) {
    SceneHarness h;
    // A notch of 120 pixels at the top and a home bar of 60 at the bottom.
    const Rect safe{0, 60, 1080, 1740};
    // Set after the scene was built, so the controllers have to notice the change while time
    // advances.
    Screen::SetSafeArea(safe);
    h.PassStartupPage();
    h.Advance(0.6);
    // The widgets' rectangles count y from the top, so the area is turned over before comparing:
    // the controls must lie between y 120 and 1860.
    const Rect topDown = Screen::ToTopDown(safe);
    auto checkScreen = [&](const char* screen) {
        SCOPED_TRACE(screen);
        std::vector<std::string> names;
        std::vector<Rect> rects;
        CollectControls(*h.Find(screen), names, rects);
        // A hidden screen has no controls and would pass the loop below unchecked. The assertion
        // leaves only this lambda, so the next screen is still examined.
        ASSERT_FALSE(names.empty());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Rect r = rects[i];
            EXPECT_TRUE(r.x >= topDown.x - 0.5f && r.y >= topDown.y - 0.5f &&
                        r.x + r.width <= topDown.x + topDown.width + 0.5f &&
                        r.y + r.height <= topDown.y + topDown.height + 0.5f)
                << names[i] << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        // The backdrop is compared with the whole window, so it must not shrink along with the
        // controls.
        const Rect backdrop =
            h.Find(std::string(screen) + "/Background")->Transform()->GetWorldRect();
        EXPECT_EQ(backdrop, (Rect{0, 0, 1080, 1920}));
    };
    checkScreen("MainMenuPanel");
    h.Ui().OnLocalModeSelected();
    h.Advance(0.6);
    checkScreen("GamePanel");
}

}  // namespace
