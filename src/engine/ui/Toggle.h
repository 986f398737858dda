#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off control. `graphic` (the check mark) is shown while on. In a group, turning one
// toggle on turns the others off, and unless the group allows it, tapping the toggle that is
// on leaves it on.
class Toggle : public Selectable {
public:
    Toggle();

    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_; }
    // Joins a group (nullptr leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void RefreshVisual() override;
    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;
    void ForgetReference(const Component* gone) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine::ui
