/*
 * Checks toggles with their group, and sliders, through taps, drags and direct calls. Each fixture
 * subscribes to onValueChanged and records what arrives, so the tests can compare the callbacks
 * and their order as well as the final state. Group rules apply to taps and to SetIsOn alike. The
 * slider tests turn pointer positions into values along an 800-pixel track, and step the world
 * where a press or a check depends on the fill or handle having moved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui::test {
namespace {

class ToggleTest : public UiTest {
protected:
    // Builds a 100 x 100 toggle at x with an image as its check mark. The log is held by pointer
    // and has to outlive the callbacks; the name is copied into the lambda.
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group,
                       std::vector<std::string>* log) {
        SceneObject* o = Panel(name, nullptr, {x, 0, 100, 100});
        auto* t = o->AddComponent<Toggle>();
        t->graphic = Panel(name + "Check", o, {20, 20, 60, 60})->GetComponent<Image>();
        // Joins the group before subscribing, so nothing that joining might set off reaches the
        // log.
        t->SetGroup(group);
        t->onValueChanged.Subscribe(
            [log, name](bool on) { log->push_back(name + (on ? " on" : " off")); });
        return t;
    }
};

TEST_F(ToggleTest, GroupKeepsExactlyOneToggleOn) {
    auto* group = world->CreateObject("group")->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* small = MakeToggle("6x6", 0, group, &log);
    Toggle* large = MakeToggle("8x8", 200, group, &log);

    Events().TapAt({50, 50});
    EXPECT_TRUE(small->IsOn());
    Events().TapAt({250, 50});
    EXPECT_TRUE(large->IsOn());
    EXPECT_FALSE(small->IsOn());
    // The toggle that loses its place reports first, then the new one.
    EXPECT_EQ(log, (std::vector<std::string>{"6x6 on", "6x6 off", "8x8 on"}));

    // The toggle that is on stays on when tapped, without a callback.
    log.clear();
    Events().TapAt({250, 50});
    EXPECT_TRUE(large->IsOn());
    EXPECT_TRUE(log.empty());
    // The group refuses this from code too, as long as allowSwitchOff is false.
    large->SetIsOn(false);
    EXPECT_TRUE(large->IsOn());

    group->allowSwitchOff = true;
    Events().TapAt({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without notification, and the check mark follows the state.
    small->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(small->IsOn());
    // The one entry comes from the tap that switched the large toggle off; the silent change added
    // none.
    EXPECT_EQ(log, (std::vector<std::string>{"8x8 off"}));
    EXPECT_EQ(small->graphic->VisibleAlpha(), 1);
    EXPECT_EQ(large->graphic->VisibleAlpha(), 0);

    // A destroyed group leaves its toggles free.
    world->DestroyImmediate(group->GetSceneObject());
    EXPECT_EQ(small->Group(), nullptr);
    // With no group left, both can be on at once.
    large->SetIsOn(true);
    EXPECT_TRUE(small->IsOn());
}

TEST_F(ToggleTest, EnsureValidStateTurnsTheFirstToggleOnOnlyWhenAsked) {
    auto* group = world->CreateObject("group")->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* a = MakeToggle("a", 0, group, &log);
    // A second toggle, so that the single log entry shows only the first was chosen.
    MakeToggle("b", 200, group, &log);
    world->Step(0.016f);
    EXPECT_FALSE(group->AnyTogglesOn());  // never by itself: that would fire settings handlers
    group->EnsureValidState();
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a on"}));
}

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* o = Panel("slider", nullptr, {100, 500, 800, 40});
        slider = o->AddComponent<Slider>();
        SceneObject* fillArea = Box("Fill Area", o, {0, 0, 800, 40});
        // Stretched areas follow the slider's own size, which a later test changes to make it
        // vertical.
        fillArea->Transform()->Stretch();
        slider->fillRect = Panel("Fill", fillArea, {0, 0, 0, 0})->Transform();
        // With no size of its own the fill is exactly as large as its anchors make it, and they
        // follow the value.
        slider->fillRect->sizeDelta = {0, 0};
        SceneObject* handleArea = Box("Handle Slide Area", o, {0, 0, 0, 0});
        handleArea->Transform()->Stretch();
        slider->handleRect = Panel("Handle", handleArea, {0, 0, 40, 40})->Transform();
        slider->handleRect->pivot = {0.5f, 0.5f};
        slider->handleRect->anchoredPosition = {0, 0};
        slider->handleRect->sizeDelta = {40, 0};
        // From 0 to 10 over 800 pixels, one unit is 80 pixels.
        slider->maxValue = 10;
        // Subscribed last, so values holds only what the tests cause.
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }

    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
    // (300 - 100) / 800 = 0.25 of the range.
    Events().PointerDown({300, 520});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    Events().PointerMove({700, 520});
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // The drag keeps hold of the slider outside its rectangle, and the value stops at the maximum.
    Events().PointerMove({2000, 900});  // far past the end, off the slider
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    Events().PointerUp({2000, 900});
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));

    // The fill spans to the value and the handle sits there.
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(values.size(), 3u);
    world->Step(0.016f);
    EXPECT_FLOAT_EQ(slider->fillRect->GetWorldRect().width, 320);
    EXPECT_FLOAT_EQ(slider->handleRect->GetWorldRect().Center().x, 100 + 320);

    // Whole numbers round; a vertical slider fills from the bottom.
    slider->wholeNumbers = true;
    // (330 - 100) / 80 = 2.875, rounded to 3.
    Events().TapAt({330, 520});
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->direction = SliderDirection::BottomToTop;
    // The pivot is the top-left corner, so the slider now runs from y 500 to 1300. A tap at 820
    // gives (1300 - 820) / 80 = 6, and the fill's top is at that same 820.
    slider->GetRectTransform()->sizeDelta = {40, 800};
    world->Step(0.016f);
    Events().TapAt({120, 820});  // three fifths of the way up from the bottom
    EXPECT_FLOAT_EQ(slider->Value(), 6);
    EXPECT_FLOAT_EQ(slider->fillRect->GetWorldRect().y, 820);

    slider->interactable = false;
    // Would give 8.75, rounded to 9, if the slider still took input.
    Events().TapAt({120, 600});
    EXPECT_FLOAT_EQ(slider->Value(), 6);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    slider->SetValue(5);
    // Puts the handle's centre at 100 + 5 * 80 = 500 before the press, which has to land on it.
    world->Step(0.016f);
    // Pressed 10 px right of the handle's centre: the value stays until the pointer moves.
    Events().PointerDown({510, 520});
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // The 10 pixels between press and centre are kept through the drag: (590 - 10 - 100) / 80 = 6,
    // not 6.125.
    Events().PointerMove({590, 520});
    EXPECT_FLOAT_EQ(slider->Value(), 6);
    Events().PointerUp({590, 520});
}

}  // namespace
}  // namespace engine::ui::test
