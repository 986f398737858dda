#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Opacity and interaction switches for a whole subtree. Nested groups combine: alphas multiply,
// and a subtree is interactable (or blocks raycasts) only if every group above says so, up to
// a group that ignores its parents.
class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
