/*
 * Drives a dropdown and a text field through the event system, as a player would, and checks both
 * the visible state and the callbacks. The fixtures record the callback values in vectors, so the
 * tests can tell a silent change from an announced one. Taps are sent directly through Events and
 * act at once. Text and keys go through the Input queue instead, and need a world step before the
 * focused field sees them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

class DropdownTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* o = Panel("difficulty", nullptr, {100, 100, 400, 80});
        dropdown = o->AddComponent<Dropdown>();
        dropdown->captionText = Box("Label", o, {0, 0, 400, 80})->AddComponent<Text>();
        dropdown->AddOptions({"简单", "困难", "大师"});
        dropdown->onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        // Drawn after the dropdown, over where its list opens.
        cover = Panel("cover", nullptr, {0, 180, 1080, 400});
    }

    Dropdown* dropdown = nullptr;
    SceneObject* cover = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownTest, TapOpensTheListAndChoosingAnOptionClosesIt) {
    EXPECT_EQ(dropdown->captionText->text, "简单");
    Events().TapAt({300, 140});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The second option is the second row under the control, above the later sibling.
    SceneObject* hit = Events().Raycast({300, 180 + 80 + 40});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsDescendantOf(dropdown->ListObject()));
    // The control ends at y 180 and the rows are 80 units high, so the second row covers 260 to
    // 340 and this tap lands in its middle.
    Events().TapAt({300, 300});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "困难");
    EXPECT_EQ(values, (std::vector<int>{1}));
    // The list is looked for after a frame has run, so the test does not ask for the object to be
    // gone straight after the tap.
    world->Step(0.016f);
    EXPECT_EQ(dropdown->GetSceneObject()->Find("Dropdown List"), nullptr);

    // A tap outside closes it without a choice; the cover is not tapped through the blocker.
    Events().TapAt({300, 140});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The cover ends at y 180 + 400 = 580, so nothing the fixture placed lies at this point. A hit
    // here comes from what the open dropdown added.
    EXPECT_NE(Events().Raycast({900, 1500}), nullptr);
    Events().TapAt({900, 1500});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(values, (std::vector<int>{1}));
}

TEST_F(DropdownTest, ValueIsClampedAndCanBeSetQuietly) {
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->captionText->text, "大师");
    // 7 is clamped to 2, the value already held, so no change is announced. The -3 below becomes
    // 0, which differs from 2 and is announced once, with the clamped value.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(values.empty());
    dropdown->SetValue(-3);
    EXPECT_EQ(values, (std::vector<int>{0}));
    // Without options there is no text to show, so the caption must be emptied and not keep the
    // last choice.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->captionText->text, "");
    Events().TapAt({300, 140});
    EXPECT_FALSE(dropdown->IsExpanded());  // nothing to choose
}

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* o = Panel("name", nullptr, {100, 100, 600, 100});
        field = o->AddComponent<InputField>();
        field->textComponent = Box("Text", o, {0, 0, 600, 100})->AddComponent<Text>();
        auto* hint = Box("Placeholder", o, {0, 0, 600, 100})->AddComponent<Text>();
        hint->text = "请输入名字";
        field->placeholder = hint;
        field->characterLimit = 6;
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
        Panel("elsewhere", nullptr, {100, 400, 600, 100});
    }

    // The step is what delivers the queued text. Without it the field would still hold its old
    // content when the test reads it.
    void Type(const std::string& text) {
        Input::QueueText(text);
        world->Step(0.016f);
    }
    void Press(KeyCode key) {
        Input::QueueKeyDown(key);
        Input::QueueKeyUp(key);
        world->Step(0.016f);
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextIsAppendedUpToTheLimit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    Events().TapAt({300, 150});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().WantsTextInput());

    Type("玩家abc");
    // Five of the six allowed characters are used, so x still fits and y and z are dropped.
    // Counted in UTF-8 bytes, the text would already have been over the limit.
    Type("\nxyz");  // control characters are dropped; the limit counts characters
    EXPECT_EQ(field->GetText(), "玩家abcx");
    for (int i = 0; i < 5; ++i)
        Press(KeyCode::Backspace);  // one CJK character at a time
    EXPECT_EQ(field->GetText(), "玩");
    EXPECT_EQ(field->textComponent->text, "玩");
    // The hint is hidden while the field holds text.
    EXPECT_FALSE(field->placeholder->Enabled());

    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Events().WantsTextInput());
    EXPECT_EQ(ended, (std::vector<std::string>{"玩"}));
    // The five characters queued together arrive as one change, not as five.
    EXPECT_EQ(changes.front(), "玩家abc");
    EXPECT_EQ(changes.back(), "玩");
}

TEST_F(InputFieldTest, EditEndsOnATapElsewhereAndEscapeRestoresTheText) {
    // A limit of 0 means no limit: the text below grows to nine characters, more than the
    // fixture's six.
    field->characterLimit = 0;
    field->SetText("<b>甲</b>");
    Events().TapAt({300, 150});
    Type("乙");
    Events().TapAt({300, 450});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"<b>甲</b>乙"}));

    // Typed markup is shown as typed.
    const DrawList list = BuildDrawList(*world);
    std::string shown;
    for (const TextRun& run : list.runs)
        shown += list.RunText(run);
    EXPECT_NE(shown.find("<b>甲</b>"), std::string::npos);

    Events().TapAt({300, 150});
    Press(KeyCode::Backspace);
    // Escape goes back to the text from when this edit began, not to an empty field, so the
    // deleted character returns. It still ends the edit, which is why a second end is recorded.
    Press(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "<b>甲</b>乙");
    EXPECT_EQ(ended.size(), 2u);

    field->interactable = false;
    Events().TapAt({300, 150});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::ui::test
