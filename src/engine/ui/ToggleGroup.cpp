/*
 * Enforces the one-toggle-on rule together with Toggle, which registers itself here and reports
 * when it goes on. The group then switches the others off through Toggle::Set, raising
 * allowSwitchOff meanwhile because Set would otherwise ask the group and could refuse.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::ToggleGroup() { WatchReferences(); }

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_) {
        if (t->IsOn()) on.push_back(t);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

// Leaves out the asking toggle, which is still on when Toggle::Set checks whether it may go off.
bool ToggleGroup::AnyOtherToggleOn(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [toggle](const Toggle* t) { return t != toggle && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool saved = allowSwitchOff;
    allowSwitchOff = true;
    // Copy: a callback may leave or join the group.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles)
        t->Set(false, sendCallback);
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        // Goes through Toggle::Set, which calls back into NotifyToggleOn.
        toggles_.front()->SetIsOn(true);
        return;
    }
    NotifyToggleOn(first, true);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

// Called once the toggle is in the group and on. Switching the others off does not lead back here,
// since Toggle::Set reports only toggles going on.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const bool saved = allowSwitchOff;
    allowSwitchOff = true;  // so the others may go off
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) {
        if (t != toggle && t->IsOn()) t->Set(false, sendCallback);
    }
    allowSwitchOff = saved;
}

void ToggleGroup::ForgetReference(const Component* gone) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [gone](const Toggle* t) {
                                      // Compares addresses only, as the object is already partly
                                      // destroyed.
                                      return static_cast<const Component*>(t) == gone;
                                  }),
                   toggles_.end());
}

void ToggleGroup::OnDestroy() {
    // Each SetGroup(nullptr) removes its toggle from toggles_, so the loop needs a copy.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles)
        t->SetGroup(nullptr);
}

}  // namespace engine::ui
