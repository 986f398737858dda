/*
 * Checks that destroying objects, components or whole panels leaves no stale pointer, double free
 * or orphaned popup behind. Each test calls Destroy and then steps the world before it looks at
 * the result. After that, several go on tapping, setting values or building the draw list with no
 * further assertion: those calls only have to get through, since a pointer left behind would be
 * used there.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

using TeardownTest = UiTest;

// Destroys another object when disabled, as a panel closing its popup would.
class ClosesOnDisable : public Component {
public:
    SceneObject* other = nullptr;

protected:
    // Runs while the parent is itself being destroyed, so this Destroy call arrives in the middle
    // of another one. With other left null it does nothing.
    void OnDisable() override {
        if (other) GetSceneObject()->GetWorld().Destroy(other);
    }
};

TEST_F(TeardownTest, PointersToDestroyedWidgetsAreCleared) {
    SceneObject* o = Panel("button", nullptr, {0, 0, 100, 100});
    auto* button = o->AddComponent<Button>();
    SceneObject* face = Panel("face", o, {0, 0, 100, 100});
    button->targetGraphic = face->GetComponent<Image>();
    auto* slider = Panel("slider", nullptr, {0, 200, 400, 40})->AddComponent<Slider>();
    SceneObject* fill = Panel("fill", slider->GetSceneObject(), {0, 0, 10, 10});
    slider->fillRect = fill->Transform();

    // Both are children whose parents live on, so button and slider must drop their pointers while
    // staying usable.
    world->Destroy(face);
    world->Destroy(fill);
    world->Step(0.016f);
    EXPECT_EQ(button->targetGraphic, nullptr);
    EXPECT_EQ(slider->fillRect, nullptr);
    slider->SetValue(0.5f);
    Events().TapAt({50, 50});
    BuildDrawList(*world);
}

TEST_F(TeardownTest, ObjectsDestroyedFromCallbacksDuringADestroyAreNotFreedTwice) {
    SceneObject* panel = Box("panel", nullptr, {0, 0, 100, 100});
    SceneObject* popup = Box("popup", panel, {0, 0, 10, 10});
    // The popup is a sibling of the closer, so it is destroyed twice over: as part of the panel
    // and by OnDisable.
    Box("closer", panel, {0, 0, 10, 10})->AddComponent<ClosesOnDisable>()->other = popup;
    world->Destroy(panel);
    world->Step(0.016f);
    EXPECT_EQ(canvasObject->ChildCount(), 0);
    // Another step gives a request left over from OnDisable its chance to reach the freed popup.
    world->Step(0.016f);
}

TEST_F(TeardownTest, AnOpenDropdownGoesAwayWithItsControl) {
    SceneObject* o = Panel("dropdown", nullptr, {0, 0, 400, 80});
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->captionText = Box("Label", o, {0, 0, 400, 80})->AddComponent<Text>();
    dropdown->AddOptions({"一", "二"});
    Events().TapAt({100, 40});
    ASSERT_TRUE(dropdown->IsExpanded());

    // Hidden with its panel, and built afresh when shown again.
    o->SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    o->SetActive(true);
    Events().TapAt({100, 40});
    EXPECT_TRUE(dropdown->IsExpanded());
    world->Step(0.016f);
    int lists = 0;
    // A list left from before the hiding would be counted beside the new one and make this 2.
    for (const auto& child : o->Children())
        lists += child->Name() == "Dropdown List";
    EXPECT_EQ(lists, 1);

    // The control alone removed while open: its popup goes too.
    world->Destroy(dropdown);
    world->Step(0.016f);
    EXPECT_EQ(o->ChildCount(), 1);  // the label
    Events().TapAt({100, 120});

    world->Destroy(o);
    world->Step(0.016f);
    Events().TapAt({100, 120});
    BuildDrawList(*world);
}

}  // namespace
}  // namespace engine::ui::test
