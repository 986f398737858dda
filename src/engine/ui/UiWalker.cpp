/*
 * Walks canvas trees in drawing order and hands each object to a visitor with its accumulated
 * state. Run queues the root canvases as layers and repeatedly takes the lowest one; Node descends
 * depth-first, passing every child a copy of the state. A nested canvas that overrides sorting is
 * not drawn in place but queued as a new layer, so the queue can grow during the walk.
 */
#include "engine/ui/UiWalker.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiMath.h"

namespace engine::ui::detail {
namespace {

struct Layer {
    SceneObject* object;
    WalkState state;  // of the layer's parent, for its own state to build on
    int order;
    // Breaks ties in sorting order: the layer queued first is drawn first.
    int sequence;
};

class Walk {
public:
    Walk(std::vector<Layer>& layers, CanvasVisitor& visitor) : layers_(layers), visitor_(visitor) {}

    void Run(const World& world, std::vector<Canvas*>& roots) {
        layers_.clear();
        Canvas::CollectRootCanvases(world, roots);
        for (Canvas* c : roots) {
            Layer layer{c->GetSceneObject(), WalkState{}, c->sortingOrder, sequence_++};
            layer.state.space.inCanvas = false;  // the root canvas supplies its own space
            layers_.push_back(layer);
        }
        // Searched afresh each time because Node may add layers. With roots at orders 0 and 5, a
        // nested canvas of order 3 found in the first is drawn between them; at order 5 it follows
        // the second root, having been queued later.
        while (!layers_.empty()) {
            std::size_t next = 0;
            for (std::size_t i = 1; i < layers_.size(); ++i) {
                const Layer& a = layers_[i];
                const Layer& b = layers_[next];
                if (a.order < b.order || (a.order == b.order && a.sequence < b.sequence)) next = i;
            }
            // A copy, since the erase and any layers Node pushes would invalidate a reference.
            const Layer layer = layers_[next];
            layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(next));
            Node(*layer.object, layer.state, true);
        }
    }

private:
    // layerRoot marks an object taken from the queue; without it an overriding canvas would be
    // queued again forever.
    void Node(SceneObject& o, const WalkState& parent, bool layerRoot) {
        const RectTransform& rt = *o.Transform();
        const UiLinks& links = rt.Links();
        if (links.canvas && !layerRoot) {
            if (!links.canvas->Enabled()) return;
            if (links.canvas->overrideSorting) {
                // The new layer keeps its parent's space and opacity but escapes the masks above
                // it.
                WalkState escaped = parent;
                escaped.clipped = false;
                layers_.push_back({&o, escaped, links.canvas->sortingOrder, sequence_++});
                return;
            }
        }
        WalkState state = parent;
        state.space = rt.SpaceIn(parent.space);
        // A group with alpha 0.4 under one with 0.5 gives 0.2, or 0.4 when it ignores its parents.
        if (const CanvasGroup* group = links.group; group && group->Enabled()) {
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
        if (!visitor_.Visit(o, state)) return;
        const bool masks =
            (links.mask && links.mask->Enabled()) || (links.rectMask && links.rectMask->Enabled());
        // Done after the visit, so a mask clips its children and not itself. Nested masks narrow
        // the clip to their common area.
        if (masks) {
            const Rect own = state.space.ScreenRect();
            state.clip = state.clipped ? Intersect(state.clip, own) : own;
            state.clipped = true;
        }
        for (const auto& child : o.Children()) {
            if (child->ActiveInHierarchy() && !child->IsDestroyQueued()) Node(*child, state, false);
        }
    }

    std::vector<Layer>& layers_;
    CanvasVisitor& visitor_;
    int sequence_ = 0;
};

}  // namespace

void WalkCanvases(const World& world, CanvasVisitor& visitor) {
    // Shared by all calls: a walk started from within a visitor would clear the layers of the
    // outer one.
    static std::vector<Layer> layers;
    static std::vector<Canvas*> roots;
    Walk(layers, visitor).Run(world, roots);
}

}  // namespace engine::ui::detail
