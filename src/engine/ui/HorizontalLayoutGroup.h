#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children in a row, first on the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    LayoutInput CalculateLayoutInput(int axis, Vector2 ownSize) const override {
        return CalcAlongAxis(axis, false, ownSize);
    }
    void SetLayout(int axis, Vector2 ownSize) override {
        SetChildrenAlongAxis(axis, false, ownSize);
    }
};

}  // namespace engine::ui
