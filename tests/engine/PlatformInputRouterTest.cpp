/*
 * Feeds raw mouse, finger, wheel, key and text input to an InputRouter and checks the events the
 * engine then sees in its next frame. Positions arrive in window units or as fractions of the
 * window and leave in screen pixels. Mouse and fingers share one pointer, so the tests also cover
 * who holds it and how it is let go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "platform/sdl/InputRouter.h"

using engine::Input;
using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;
using engine::Vector2;
using platform::InputRouter;
using platform::PointerSpace;

namespace {

class PlatformInputRouterTest : public ::testing::Test {
protected:
    // Input is static state shared by all tests, so it is cleared on both sides of each one.
    PlatformInputRouterTest() { Input::Reset(); }
    ~PlatformInputRouterTest() override { Input::Reset(); }

    // What the engine sees next frame.
    std::vector<InputEvent> Frame() {
        // Must come first: the routed events are read as those of the frame it begins.
        Input::BeginFrame();
        return Input::FrameEvents();
    }

    // A high-DPI window: 540 x 960 units, 1080 x 1920 pixels.
    PointerSpace space{{1080, 1920}, {2, 2}};
    InputRouter router;
};

void ExpectPointer(const InputEvent& e, InputEventType type, Vector2 at) {
    EXPECT_EQ(e.type, type);
    EXPECT_FLOAT_EQ(e.position.x, at.x);
    EXPECT_FLOAT_EQ(e.position.y, at.y);
}

}  // namespace

TEST_F(PlatformInputRouterTest, MouseAndTouchBecomeOnePointerInScreenPixels) {
    // Mouse positions are multiplied by the scale of 2, so (10, 20) becomes (20, 40). Finger
    // positions are fractions of the pixel size: (0.5, 0.25) of 1080 x 1920 is (540, 480).
    router.MouseMove({10, 20}, space);
    router.MouseDown({10, 20}, space);
    router.MouseUp({11, 21}, space);
    router.FingerDown(7, {0.5f, 0.25f}, space);
    router.FingerMove(7, {0.5f, 0.5f}, space);
    router.FingerUp(7, {0.5f, 0.5f}, space);
    const auto events = Frame();
    ASSERT_EQ(events.size(), 6u);
    ExpectPointer(events[0], InputEventType::PointerMove, {20, 40});
    ExpectPointer(events[1], InputEventType::PointerDown, {20, 40});
    ExpectPointer(events[2], InputEventType::PointerUp, {22, 42});
    ExpectPointer(events[3], InputEventType::PointerDown, {540, 480});
    ExpectPointer(events[4], InputEventType::PointerMove, {540, 960});
    ExpectPointer(events[5], InputEventType::PointerUp, {540, 960});
}

TEST_F(PlatformInputRouterTest, TheFirstFingerOwnsThePointerUntilItLifts) {
    router.FingerDown(1, {0.1f, 0.1f}, space);
    router.FingerDown(2, {0.9f, 0.9f}, space);  // a second finger: ignored
    router.FingerMove(2, {0.8f, 0.8f}, space);
    router.MouseDown({100, 100}, space);  // the mouse too, while a finger holds the pointer
    router.MouseMove({100, 100}, space);
    // Lifting the finger that was ignored must not release the pointer held by finger 1.
    router.FingerUp(2, {0.8f, 0.8f}, space);
    router.FingerUp(1, {0.2f, 0.2f}, space);
    const auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    ExpectPointer(events[0], InputEventType::PointerDown, {108, 192});
    ExpectPointer(events[1], InputEventType::PointerUp, {216, 384});
    EXPECT_FALSE(router.PointerHeld());
}

TEST_F(PlatformInputRouterTest, LosingFocusAbandonsAHeldPressOffScreen) {
    router.MouseDown({50, 50}, space);
    // Ends the press at (-1, -1), outside the screen, so that the release does not land on
    // whatever was pressed.
    router.FocusLost();
    router.MouseUp({50, 50}, space);  // the late release is no second one
    // Nothing is held any more, so this adds no event.
    router.FocusLost();
    const auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    ExpectPointer(events[1], InputEventType::PointerUp, {-1, -1});
}

TEST_F(PlatformInputRouterTest, WheelScrollsWhereThePointerIsAndKeysRepeatOnlyWhenEditing) {
    router.MouseMove({30, 40}, space);
    // The wheel brings no position of its own; the event takes the last mouse position, (30, 40),
    // scaled to (60, 80). Its delta is not scaled.
    router.Wheel({0, 1.5f});
    router.KeyDown(KeyCode::Backspace, false);
    router.KeyDown(KeyCode::Backspace, true);
    router.KeyDown(KeyCode::Escape, true);  // a held Escape must not close panel after panel
    router.KeyDown(KeyCode::None, false);
    router.KeyUp(KeyCode::Backspace);
    router.Text("黑方");
    const auto events = Frame();
    // Move, wheel, two Backspace presses, one release and the text. The repeated Escape and the
    // None key leave no event.
    ASSERT_EQ(events.size(), 6u);
    ExpectPointer(events[1], InputEventType::Wheel, {60, 80});
    EXPECT_FLOAT_EQ(events[1].delta.y, 1.5f);
    EXPECT_EQ(events[2].type, InputEventType::KeyDown);
    EXPECT_EQ(events[3].type, InputEventType::KeyDown);
    EXPECT_EQ(events[3].key, KeyCode::Backspace);
    EXPECT_EQ(events[4].type, InputEventType::KeyUp);
    EXPECT_EQ(events[5].text, "黑方");
    EXPECT_EQ(Input::InputString(), "黑方");
}
