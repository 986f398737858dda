#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children in a column, first at the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    LayoutInput CalculateLayoutInput(int axis, Vector2 ownSize) const override {
        return CalcAlongAxis(axis, true, ownSize);
    }
    void SetLayout(int axis, Vector2 ownSize) override {
        SetChildrenAlongAxis(axis, true, ownSize);
    }
};

}  // namespace engine::ui
