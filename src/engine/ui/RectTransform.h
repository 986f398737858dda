#pragma once

#include "engine/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class Outline;
class RectMask2D;
class Selectable;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

// The mapping of a rectangle's own space (origin at its top-left corner, unscaled units) to
// screen pixels.
struct RectSpace {
    Vector2 origin;         // screen position of the rectangle's top-left corner
    Vector2 scale{1, 1};    // screen pixels per unit of this space
    Vector2 size;           // the rectangle's size in its own units
    bool inCanvas = false;  // under a root canvas

    Rect ScreenRect() const { return {origin.x, origin.y, size.x * scale.x, size.y * scale.y}; }
    Vector2 ToScreen(Vector2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    Vector2 FromScreen(Vector2 screen) const {
        return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0,
                scale.y != 0 ? (screen.y - origin.y) / scale.y : 0};
    }
};

// The widget components of an object, registered by them for the per-frame passes, and the
// layout figures the layout pass computed for the object. Maintained by the widgets.
struct UiLinks {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LayoutElement* layoutElement = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    Selectable* selectable = nullptr;
    Outline* outline = nullptr;
    float minSize[2] = {0, 0};
    float preferredSize[2] = {0, 0};
    float flexibleSize[2] = {0, 0};
};

// Where an object sits on screen, relative to its parent's rectangle. Screen units, y grows
// downwards; anchors and pivot are fractions of the parent's rectangle from its top-left corner.
// Under a root canvas the units are canvas units (screen pixels = units x the canvas scale);
// outside any canvas the parent of a root object is the screen in pixels.
class RectTransform : public UiBehaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span
    Vector3 localScale{1, 1, 1};

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rectangle exactly.
    void Stretch();
    // The size along one axis or both, keeping the anchors (needs the parent's size).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Anchors to one edge of the parent, `inset` away from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetScale(float scale) { localScale = {scale, scale, 1}; }

    // Offset of the (left, top) corner from the anchorMin corner, and of the (right, bottom)
    // corner from the anchorMax corner.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in the parent's space (relative to the parent's top-left corner), before
    // this object's own scale.
    Rect GetLocalRect() const;
    Vector2 GetSize() const;
    // The rectangle on screen in pixels, after every scale.
    Rect GetWorldRect() const;
    RectSpace GetSpace() const;
    // A screen point in this rectangle's own space (0, 0 at its top-left corner).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The outermost canvas above (or on) this object, if any.
    Canvas* GetRootCanvas() const;

    // Geometry given the parent's space; used by the passes that walk the tree top-down.
    Rect RectInParent(Vector2 parentSize) const;
    RectSpace SpaceIn(const RectSpace& parent) const;
    void SetSizeWithCurrentAnchors(int axis, float size, Vector2 parentSize);
    // The space of the parent (the screen for a root object).
    RectSpace ParentSpace() const;

    UiLinks& Links() { return links_; }
    const UiLinks& Links() const { return links_; }

private:
    UiLinks links_;
};

}  // namespace engine::ui
