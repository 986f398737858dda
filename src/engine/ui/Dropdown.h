#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Image;
class Text;

struct DropdownOption {
    std::string text;
    const Sprite* image = nullptr;
};

// A choice among options. The caption shows the chosen option; a tap opens a list of all of
// them below the control (above it when there is no room), drawn over everything else; a tap
// on an option chooses it and closes the list, a tap anywhere else just closes it. The list
// scrolls when it has more than maxVisibleItems options.
class Dropdown : public Selectable {
public:
    Dropdown();

    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    // After changing the options directly, RefreshShownValue (or wait for the next frame).
    std::vector<DropdownOption> options;
    Event<int> onValueChanged;

    // The look of the list.
    float itemHeight = 0;  // 0: the control's own height
    int maxVisibleItems = 6;
    float itemFontSize = 0;  // 0: the caption's size
    Color listColor = Color::White();
    // A frame of this colour and width around the open list, and a veil over what lies
    // outside it while it is open (clear: none).
    Color listEdgeColor = Color::Clear();
    float listEdgeWidth = 4;
    Color outsideVeilColor = Color::Clear();
    Color itemColor = Color::White();
    Color selectedItemColor = Color::Rgb(214, 228, 255);
    Color itemTextColor = Color::Rgb(50, 50, 50);
    const Sprite* listSprite = nullptr;

    int Value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionData(const std::vector<DropdownOption>& added);
    // Removes every option; the value becomes 0.
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return popup_ != nullptr; }
    // The open list's root object (none when closed).
    SceneObject* ListObject() const;

    void RefreshVisual() override;
    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void ForgetReference(const Component* gone) override;

private:
    void Set(int value, bool notify);
    void Choose(int index);
    void CoverScreen();

    int value_ = 0;
    RectTransform* popup_ = nullptr;
    RectTransform* blocker_ = nullptr;
    RectTransform* stalePopup_ = nullptr;  // hidden on disable, destroyed by the next Show
};

}  // namespace engine::ui
