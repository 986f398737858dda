#pragma once

#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on. Toggles join with Toggle::SetGroup. The group does not
// switch a toggle on by itself; EnsureValidState does that on request.
class ToggleGroup : public UiBehaviour {
public:
    ToggleGroup();

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    // Turns every toggle off (even without allowSwitchOff).
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: the first toggle on when none is, only the first one when
    // several are.
    void EnsureValidState();

protected:
    void ForgetReference(const Component* gone) override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    bool AnyOtherToggleOn(const Toggle* toggle) const;

    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
