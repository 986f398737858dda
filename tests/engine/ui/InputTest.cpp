/*
 * Tests the static input queue and the quit flag directly, without a world or a canvas. Queued
 * events wait until BeginFrame takes them, and the same call ends the one-frame states of the
 * frame before. Both classes keep process-wide state, so each test resets it before and after.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"

namespace engine {
namespace {

TEST(InputTest, KeyEdgesLastOneFrameAndTextArrivesInOrder) {
    Input::Reset();
    Input::QueueKeyDown(KeyCode::Escape);
    Input::QueueText("你");
    Input::QueueText("好");
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // nothing before the frame starts
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "你好");
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "");
    // Escape stayed held through a frame without events, so a key is released by its key-up and
    // not by time.
    Input::QueueKeyUp(KeyCode::Escape);
    Input::QueuePointerDown({5, 6});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{5, 6}));
    // The key-up and the pointer press; events from the earlier frames are not counted again.
    EXPECT_EQ(Input::FrameEvents().size(), 2u);
    Input::Reset();
}

TEST(ApplicationTest, QuitIsARequestTheLoopPolls) {
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::Platform(), "Headless");
    Application::SetPersistentDataPath("/tmp/fangzhen-here");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/fangzhen-here");
    Application::Reset();
}

}  // namespace
}  // namespace engine
