/*
 * Shared base for components that place children: it registers the group in its object's links,
 * picks the children that take part, and turns alignment and positions into child anchors.
 * StartOffset gives derived groups a starting position, which they can hand to SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

void LayoutGroup::Awake() { GetRectTransform()->Links().layoutGroup = this; }

void LayoutGroup::OnDestroy() {
    if (GetRectTransform()->Links().layoutGroup == this) {
        GetRectTransform()->Links().layoutGroup = nullptr;
    }
}

bool LayoutGroup::IsLayoutChild(const SceneObject& child) {
    if (!child.ActiveInHierarchy() || child.IsDestroyQueued()) return false;
    const LayoutElement* element = child.Transform()->Links().layoutElement;
    // A disabled LayoutElement has no say, so its ignoreLayout flag counts only while it is
    // enabled.
    return !(element && element->Enabled() && element->ignoreLayout);
}

int LayoutGroup::LayoutChildCount() const {
    int count = 0;
    ForEachLayoutChild([&count](RectTransform&) { ++count; });
    return count;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 ownSize) const {
    const float required = requiredSpaceWithoutPadding + PaddingTotal(axis);
    // Size 200, content 100, padding 10 and 30: surplus is 60, so a 0.5 alignment starts at 10 +
    // 30 = 40. Overflowing content makes the surplus negative.
    const float surplus = At(ownSize, axis) - required;
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

// With both anchors at 0, sizeDelta is the whole size. Position 40, size 100 and pivot 0.5 give
// anchoredPosition 90.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    At(child.anchorMin, axis) = 0;
    At(child.anchorMax, axis) = 0;
    At(child.sizeDelta, axis) = size;
    At(child.anchoredPosition, axis) = position + size * At(child.pivot, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    At(child.anchorMin, axis) = 0;
    At(child.anchorMax, axis) = 0;
    At(child.anchoredPosition, axis) = position + At(child.sizeDelta, axis) * At(child.pivot, axis);
}

}  // namespace engine::ui
