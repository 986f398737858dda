#pragma once

#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

struct LayoutInput {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Base of the components that place their children. The layout pass asks each group for its
// sizes (from its children's, bottom-up) and then lets it set its children's rectangles
// (top-down), first horizontally, then vertically. Inactive children and children whose
// LayoutElement ignores layout are left alone.
class LayoutGroup : public UiBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // `ownSize` is the size of this object's rectangle.
    virtual LayoutInput CalculateLayoutInput(int axis, Vector2 ownSize) const = 0;
    virtual void SetLayout(int axis, Vector2 ownSize) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

    template <typename F>
    void ForEachLayoutChild(F&& visit) const {
        for (const auto& child : Object().Children()) {
            if (IsLayoutChild(*child)) visit(*child->Transform());
        }
    }
    int LayoutChildCount() const;
    static bool IsLayoutChild(const SceneObject& child);

    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingTotal(int axis) const {
        return axis == 0 ? padding.Horizontal() : padding.Vertical();
    }
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size (padding excluded) starts, after alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 ownSize) const;
    // Places a child from this rectangle's left or top edge, with or without setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
};

}  // namespace engine::ui
