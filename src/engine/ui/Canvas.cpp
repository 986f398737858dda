/*
 * Keeps a list of enabled canvases, converts screen pixels to canvas units and triggers layout.
 * Awake publishes the canvas in its RectTransform's links, which is how root tests on objects
 * below find it. Enabling adds it to the shared list and subscribes to the world's AfterUpdate;
 * disabling undoes both. CollectRootCanvases filters that list by world and state, then sorts it
 * for drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static auto* canvases = new std::vector<Canvas*>();  // never freed, see UiBehaviour
    return *canvases;
}

// Sibling indices from the root down, for hierarchy order.
int PathOf(const SceneObject* o, int* path, int capacity) {
    int depth = 0;
    for (const SceneObject* p = o; p; p = p->Parent())
        ++depth;
    // Beyond capacity the indices nearest the root are kept and the deepest dropped. The walk runs
    // upwards, so at depth 3 the object itself fills path[2] and its root path[0].
    const int stored = std::min(depth, capacity);
    int i = depth - 1;
    for (const SceneObject* p = o; p; p = p->Parent(), --i) {
        if (i < stored) path[i] = p->SiblingIndex();
    }
    return stored;
}

bool BeforeInHierarchy(const SceneObject* a, const SceneObject* b) {
    constexpr int CAPACITY = 64;
    int pa[CAPACITY], pb[CAPACITY];
    const int na = PathOf(a, pa, CAPACITY);
    const int nb = PathOf(b, pb, CAPACITY);
    for (int i = 0; i < std::min(na, nb); ++i) {
        if (pa[i] != pb[i]) return pa[i] < pb[i];
    }
    // With an equal prefix the shorter path wins, so a parent sorts before its descendants.
    return na < nb;
}

}  // namespace

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // A nested canvas takes its root's scale and ignores its own scale settings.
    if (root != this && root) return root->ScaleFactor();
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // At least 1 pixel, since the logarithm of 0 would be minus infinity and give a scale of 0, by
    // which Size() divides.
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // Blending logarithms gives a geometric mean: width at 2x and height at 1x the reference with
    // match 0.5 yield 2^0.5, about 1.41, not 1.5.
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::Size() const {
    if (!IsRootCanvas()) return GetRectTransform()->GetSize();
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

RectSpace Canvas::RootSpace() const {
    RectSpace space;
    const float s = ScaleFactor();
    space.scale = {s, s};
    space.size = {static_cast<float>(Screen::Width()) / s,
                  static_cast<float>(Screen::Height()) / s};
    space.inCanvas = true;
    return space;
}

bool Canvas::IsRootCanvas() const {
    if (!GetSceneObject()) return false;
    for (const SceneObject* p = GetSceneObject()->Parent(); p; p = p->Parent()) {
        // Tests the link, not whether that canvas is enabled, so a canvas under a disabled one
        // still counts as nested.
        if (p->Transform()->Links().canvas) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    return GetRectTransform() ? GetRectTransform()->GetRootCanvas() : nullptr;
}

void Canvas::CollectRootCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases()) {
        if (&c->Object().GetWorld() != &world || c->Object().IsDestroyQueued()) continue;
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort: a handful of canvases, stable, and no buffer to allocate every frame.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return BeforeInHierarchy(a->GetSceneObject(), b->GetSceneObject());
    };
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Moves only on a strict "before", which keeps equal entries in list order.
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}

void Canvas::Awake() {
    GetRectTransform()->Links().canvas = this;
    if (!EventSystem::Current()) {
        // Kept across scene loads, like canvases that are kept: input must keep flowing.
        SceneObject* events = Object().GetWorld().CreateObject("EventSystem");
        events->DontDestroyOnLoad();
        events->AddComponent<EventSystem>();
    }
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    afterUpdateToken_ = Object().GetWorld().AfterUpdate().Subscribe([this] {
        // Root status is tested every frame, so a canvas moved under or out of another needs no
        // new subscription.
        if (IsRootCanvas() && !Object().IsDestroyQueued()) LayoutRebuilder::Run(*this);
    });
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The handler captures this, so it must not outlive the enabled state.
    Object().GetWorld().AfterUpdate().Unsubscribe(afterUpdateToken_);
    afterUpdateToken_ = 0;
}

void Canvas::OnDestroy() {
    // Clears the link only if it still points here, leaving one set by another canvas intact.
    if (GetRectTransform()->Links().canvas == this) GetRectTransform()->Links().canvas = nullptr;
}

}  // namespace engine::ui
