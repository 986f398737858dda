#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Overrides the sizes a layout group sees for this object. A negative value leaves the
// object's own figure (from its graphic or layout group) in place.
class LayoutElement : public UiBehaviour {
public:
    // Left out of the parent's layout group entirely.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    float MinSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
