#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes the object's own rectangle to its minimum or preferred size (typically the content of
// a scroll view, sized by its layout group).
class ContentSizeFitter : public UiBehaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode FitOn(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
