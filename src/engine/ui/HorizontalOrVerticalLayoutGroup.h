#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row or a column, `spacing` apart. With childControlWidth/Height the group sets
// the children's sizes from their min, preferred and flexible sizes; with childForceExpand the
// children share the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    LayoutInput CalcAlongAxis(int axis, bool isVertical, Vector2 ownSize) const;
    void SetChildrenAlongAxis(int axis, bool isVertical, Vector2 ownSize);

private:
    LayoutInput ChildSizes(const RectTransform& child, int axis) const;
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForcesExpand(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
};

}  // namespace engine::ui
