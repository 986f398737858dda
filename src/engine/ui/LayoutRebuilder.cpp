/*
 * Runs two tree walks per axis for a root canvas. InputPass stores each object's minimum,
 * preferred and flexible sizes in its UiLinks; SetPass then reads them to fit and place
 * rectangles. The horizontal axis finishes both walks before the vertical one starts, so the
 * second InputPass measures against settled widths.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

bool Takes(const SceneObject& o) { return o.ActiveInHierarchy() && !o.IsDestroyQueued(); }

// Merges three sources in rising priority: layout group, graphic, LayoutElement. The graphic can
// only raise the preferred size, while a LayoutElement figure of 0 or more replaces what came
// before, even with a smaller one.
void ComputeInputs(RectTransform& rt, int axis, Vector2 ownSize) {
    UiLinks& links = rt.Links();
    float minSize = 0, preferred = 0, flexible = 0;
    if (links.layoutGroup && links.layoutGroup->Enabled()) {
        const LayoutInput in = links.layoutGroup->CalculateLayoutInput(axis, ownSize);
        minSize = in.min;
        preferred = in.preferred;
        flexible = in.flexible;
    }
    if (links.graphic && links.graphic->Enabled()) {
        preferred = std::max(preferred, links.graphic->PreferredSize(axis, ownSize));
    }
    if (const LayoutElement* e = links.layoutElement; e && e->Enabled()) {
        if (e->MinSize(axis) >= 0) minSize = e->MinSize(axis);
        if (e->PreferredSize(axis) >= 0) preferred = e->PreferredSize(axis);
        if (e->FlexibleSize(axis) >= 0) flexible = e->FlexibleSize(axis);
    }
    links.minSize[axis] = minSize;
    // Preferred never drops below minimum: minimum 50 with preferred 30 is stored as 50.
    links.preferredSize[axis] = std::max(minSize, preferred);
    links.flexibleSize[axis] = flexible;
}

// Post-order: children's sizes before their parent's. Controls refresh first (pre-order),
// since they drive the rectangles and texts below them.
void InputPass(SceneObject& o, int axis, Vector2 ownSize, bool refreshControls) {
    RectTransform& rt = *o.Transform();
    if (refreshControls) {
        if (Selectable* s = rt.Links().selectable; s && s->Enabled()) s->RefreshVisual();
    }
    for (const auto& child : o.Children()) {
        if (!Takes(*child)) continue;
        // Uses the child's rectangle as it stands now; SetPass may still change it on this axis.
        const Rect r = child->Transform()->RectInParent(ownSize);
        InputPass(*child, axis, {r.width, r.height}, refreshControls);
    }
    ComputeInputs(rt, axis, ownSize);
}

// Pre-order: a rectangle is sized before its children are placed in it.
void SetPass(SceneObject& o, int axis, Vector2 parentSize, Vector2 ownSize, bool isRoot) {
    RectTransform& rt = *o.Transform();
    const UiLinks& links = rt.Links();
    // The root is skipped because its size comes from the canvas. Elsewhere the fitter runs after
    // the parent's group has placed this object, so the fitter's size wins on this axis.
    if (!isRoot && links.fitter && links.fitter->Enabled()) {
        const FitMode fit = links.fitter->FitOn(axis);
        if (fit != FitMode::Unconstrained) {
            const float size =
                fit == FitMode::MinSize ? links.minSize[axis] : links.preferredSize[axis];
            rt.SetSizeWithCurrentAnchors(axis, size, parentSize);
            // Read the rectangle again, so that the group below places children in the fitted
            // size.
            const Rect r = rt.RectInParent(parentSize);
            ownSize = {r.width, r.height};
        }
    }
    if (links.layoutGroup && links.layoutGroup->Enabled()) {
        links.layoutGroup->SetLayout(axis, ownSize);
    }
    for (const auto& child : o.Children()) {
        if (!Takes(*child)) continue;
        // Must follow SetLayout, which may just have moved or resized this child.
        const Rect r = child->Transform()->RectInParent(ownSize);
        SetPass(*child, axis, ownSize, {r.width, r.height}, false);
    }
}

}  // namespace

void LayoutRebuilder::Run(Canvas& rootCanvas) {
    SceneObject& root = rootCanvas.Object();
    if (!Takes(root)) return;
    const Vector2 size = rootCanvas.Size();
    for (int axis = 0; axis < 2; ++axis) {
        // Controls refresh on the first axis only, once per run.
        InputPass(root, axis, size, axis == 0);
        SetPass(root, axis, size, size, true);
    }
}

void LayoutRebuilder::RunAll(const World& world) {
    // Static, so the vector's storage can be reused from one call to the next.
    static std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(world, canvases);
    for (Canvas* c : canvases)
        Run(*c);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // Does nothing without a root canvas, or when that canvas is inactive or disabled.
    if (Canvas* root = rect->GetRootCanvas(); root && root->IsActiveAndEnabled()) Run(*root);
}

}  // namespace engine::ui
