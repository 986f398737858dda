/*
 * Keeps an on/off value and shows the check graphic to match. Clicks and both setters end in Set,
 * which may refuse to switch off for the group's sake, and otherwise stores the value, lets the
 * group switch the others off, redraws and then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::Toggle() { WatchReferences(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group_ && group_->IsActiveAndEnabled() && IsActiveAndEnabled() &&
        !group_->allowSwitchOff && !group_->AnyOtherToggleOn(this)) {
        return;  // the group needs one toggle on
    }
    // Stored before the group and the listeners are called, so they already see the new value.
    isOn_ = on;
    if (on && group_) group_->NotifyToggleOn(this, notify);
    RefreshVisual();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    if (group_) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(this, true);
    }
}

void Toggle::RefreshVisual() {
    Selectable::RefreshVisual();
    if (graphic) graphic->SetVisibleAlpha(isOn_ ? 1.f : 0.f);
}

std::uint32_t Toggle::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::PointerClick;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    // Leaves the group while this toggle is still intact.
    SetGroup(nullptr);
    Selectable::OnDestroy();
}

void Toggle::ForgetReference(const Component* gone) {
    Selectable::ForgetReference(gone);
    if (graphic == gone) graphic = nullptr;
    // Only clears the pointer: the group is being destroyed and must not be called.
    if (group_ == gone) group_ = nullptr;
}

}  // namespace engine::ui
