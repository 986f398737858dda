// Presses from the platform that did not begin on the screen under them are ignored.
#include "UiTestSupport.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace engine::ui::test {
namespace {

// A start button that, when clicked, makes way for a resign button at the same place and shows
// a far button; a dialog button over a board cell that closes the dialog; two neighbours that
// stay.
class CarriedOverPressTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        clicks.clear();
        start = MakeButton("start", {100, 100, 300, 100});
        resign = MakeButton("resign", {100, 100, 300, 100});
        far = MakeButton("far", {100, 800, 300, 100});
        cell = MakeButton("cell", {600, 100, 300, 100});
        dialog = Box("dialog", nullptr, {600, 100, 300, 100});
        closeDialog = MakeButton("close", {0, 0, 300, 100}, dialog);
        left = MakeButton("left", {100, 1400, 100, 100});
        right = MakeButton("right", {200, 1400, 100, 100});
        Hide(resign);
        Hide(far);
        start->onClick.Subscribe([this] {
            Hide(start);
            Show(resign);
            Show(far);
        });
        closeDialog->onClick.Subscribe([this] { dialog->SetActive(false); });
        Frames(3);
    }

    Button* MakeButton(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        SceneObject* o = Panel(name, parent, r);
        auto* button = o->AddComponent<Button>();
        button->onClick.Subscribe([this, name] { clicks += name + " "; });
        return button;
    }
    static void Hide(Button* b) { b->GetSceneObject()->SetActive(false); }
    static void Show(Button* b) { b->GetSceneObject()->SetActive(true); }
    static void Tap(Vector2 p) {
        Input::QueuePointerDown(p);
        Input::QueuePointerUp(p);
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            world->Step(dt);
    }

    Button *start, *resign, *far, *cell, *closeDialog, *left, *right;
    SceneObject* dialog = nullptr;
    std::string clicks;
};

TEST_F(CarriedOverPressTest, TheSecondTapOfADoubleTapNeverActsOnWhatTheFirstOpened) {
    const struct {
        const char* name;
        float gapSeconds;  // between the two taps; 0: both reach the game in one frame
        const char* expected;
    } cases[] = {
        {"in one frame", 0, "start "},
        {"a tenth of a second apart", 0.1f, "start "},
        {"a deliberate tap later", 0.6f, "start resign "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Tap({250, 150});
        if (c.gapSeconds > 0) Frames(static_cast<int>(c.gapSeconds * 60));
        Tap({252, 148});
        Frames(2);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(CarriedOverPressTest, AControlIsPressedOnlyOnceItHasBeenShown) {
    Tap({250, 150});
    Tap({250, 850});  // the far button appeared with this frame's first tap
    Frames(1);
    EXPECT_EQ(clicks, "start ");
    Frames(1);
    Tap({250, 850});
    Frames(1);
    EXPECT_EQ(clicks, "start far ");
}

TEST_F(CarriedOverPressTest, ADoubleTapOnADialogButtonDoesNotReachWhatWasBelow) {
    Tap({750, 150});
    Frames(6);
    Tap({750, 150});
    Frames(1);
    EXPECT_EQ(clicks, "close ");
    Frames(40);
    Tap({750, 150});
    Frames(1);
    EXPECT_EQ(clicks, "close cell ");
}

TEST_F(CarriedOverPressTest, QuickTapsOnNeighboursThatStayBothAct) {
    Tap({190, 1450});
    Frames(6);
    Tap({210, 1450});
    Frames(1);
    EXPECT_EQ(clicks, "left right ");
}

TEST_F(CarriedOverPressTest, DirectDispatchForScriptsAndTestsActsAtOnce) {
    Events().TapAt({250, 150});
    Events().TapAt({250, 150});
    EXPECT_EQ(clicks, "start resign ");
}

}  // namespace
}  // namespace engine::ui::test
