/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into rectangles, and those into screen
 * pixels. RectInParent does the geometry for a given parent size, and SpaceIn adds scale and
 * origin. Passes that already know the parent call these directly; GetSpace instead finds the
 * parent's space by recursing through ParentSpace up to the root object. Nothing is cached, so
 * results follow the fields at once and each query costs a walk up the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size, Vector2 parentSize) {
    // With a parent of 400 and anchors at 0.25 and 0.75 the span is 200, so a size of 300 stores a
    // sizeDelta of 100.
    At(sizeDelta, axis) = size - At(parentSize, axis) * (At(anchorMax, axis) - At(anchorMin, axis));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SetSizeWithCurrentAnchors(static_cast<int>(axis), size, ParentSpace().size);
}

void RectTransform::SetSize(Vector2 size) {
    const Vector2 parentSize = ParentSpace().size;
    SetSizeWithCurrentAnchors(0, size.x, parentSize);
    SetSizeWithCurrentAnchors(1, size.y, parentSize);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Bottom || edge == Edge::Right;
    const float anchor = farEdge ? 1.f : 0.f;
    At(anchorMin, axis) = anchor;
    At(anchorMax, axis) = anchor;
    At(sizeDelta, axis) = size;
    const float p = At(pivot, axis);
    // The inset is measured to the near side of the rectangle, but anchoredPosition locates the
    // pivot. For Right with inset 10, size 100 and pivot 0.5 it is -10 - 50 = -60, which puts the
    // right side 10 before the parent's.
    At(anchoredPosition, axis) = farEdge ? -inset - size * (1 - p) : inset + size * p;
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the left and top sides only: sizeDelta shrinks by the shift and the pivot takes its share
// (1 - pivot), which leaves OffsetMax unchanged.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition =
        anchoredPosition + Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

// The mirror case: weighting the shift by pivot leaves OffsetMin unchanged.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

Rect RectTransform::RectInParent(Vector2 parentSize) const {
    Rect r;
    const float spanX = (anchorMax.x - anchorMin.x) * parentSize.x;
    const float spanY = (anchorMax.y - anchorMin.y) * parentSize.y;
    r.width = spanX + sizeDelta.x;
    r.height = spanY + sizeDelta.y;
    // The reference point lies between the anchors at the pivot's fraction, so stretched
    // rectangles measure anchoredPosition from inside the span.
    const float pivotX = anchorMin.x * parentSize.x + spanX * pivot.x + anchoredPosition.x;
    const float pivotY = anchorMin.y * parentSize.y + spanY * pivot.y + anchoredPosition.y;
    r.x = pivotX - pivot.x * r.width;
    r.y = pivotY - pivot.y * r.height;
    return r;
}

RectSpace RectTransform::SpaceIn(const RectSpace& parent) const {
    // Only the outermost canvas defines its own space; a nested one is laid out like an ordinary
    // rectangle.
    if (links_.canvas && !parent.inCanvas) return links_.canvas->RootSpace();
    const Rect r = RectInParent(parent.size);
    const float sx = localScale.x;
    const float sy = localScale.y;
    // Scaling happens about the pivot, so the top-left corner moves towards it.
    const float localX = r.x + pivot.x * r.width * (1 - sx);
    // Height 100, pivot 0.5 and scale 0.5 move the top down by 25.
    const float localY = r.y + pivot.y * r.height * (1 - sy);
    RectSpace space;
    space.origin = {parent.origin.x + parent.scale.x * localX,
                    parent.origin.y + parent.scale.y * localY};
    space.scale = {parent.scale.x * sx, parent.scale.y * sy};
    // The size stays unscaled; scale carries the factor, and ScreenRect multiplies the two.
    space.size = {r.width, r.height};
    space.inCanvas = parent.inCanvas;
    return space;
}

RectSpace RectTransform::ParentSpace() const {
    const SceneObject* parent = GetSceneObject() ? GetSceneObject()->Parent() : nullptr;
    if (parent) return parent->Transform()->GetSpace();
    // The default origin 0 and scale 1 make one unit equal one pixel here.
    RectSpace screen;
    screen.size = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return screen;
}

RectSpace RectTransform::GetSpace() const { return SpaceIn(ParentSpace()); }

Rect RectTransform::GetLocalRect() const {
    const RectSpace parent = ParentSpace();
    // As in SpaceIn, a root canvas ignores its anchors and takes the canvas's size.
    if (links_.canvas && !parent.inCanvas)
        return {0, 0, links_.canvas->Size().x, links_.canvas->Size().y};
    return RectInParent(parent.size);
}

Vector2 RectTransform::GetSize() const {
    const Rect r = GetLocalRect();
    return {r.width, r.height};
}

Rect RectTransform::GetWorldRect() const { return GetSpace().ScreenRect(); }

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    return GetSpace().FromScreen(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return GetWorldRect().Contains(screenPoint);
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* o = GetSceneObject(); o; o = o->Parent()) {
        // Keeps overwriting on the way up, so the last canvas found is the outermost.
        if (Canvas* c = o->Transform()->links_.canvas) found = c;
    }
    return found;
}

}  // namespace engine::ui
