/*
 * Lays children out in one line, with isVertical letting rows and columns share the code. An axis
 * either runs along the line, where sizes and gaps add up, or across it, where the largest child
 * counts and each child is placed on its own. ChildSizes feeds both measuring and placing, and
 * placing along the line measures again through CalcAlongAxis, so both work from the same totals.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

LayoutInput HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                        int axis) const {
    LayoutInput in;
    if (ControlsSize(axis)) {
        const UiLinks& links = child.Links();
        in.min = links.minSize[axis];
        in.preferred = links.preferredSize[axis];
        in.flexible = links.flexibleSize[axis];
    } else {
        // A size the group does not control has no range to shrink in: min and preferred are
        // equal.
        in.min = in.preferred = At(child.sizeDelta, axis);
    }
    // A child without a flexible size still gets a weight of 1, and a larger weight of its own is
    // kept.
    if (ForcesExpand(axis)) in.flexible = std::max(in.flexible, 1.f);
    return in;
}

LayoutInput HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical,
                                                           Vector2) const {
    const float pad = PaddingTotal(axis);
    LayoutInput total{pad, pad, 0};
    // True when the axis runs across the line: a row gives false for axis 0 and true for axis 1.
    const bool alongOtherAxis = isVertical != (axis == 1);
    int count = 0;
    ForEachLayoutChild([&](RectTransform& child) {
        const LayoutInput c = ChildSizes(child, axis);
        if (alongOtherAxis) {
            total.min = std::max(c.min + pad, total.min);
            total.preferred = std::max(c.preferred + pad, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + spacing;
            total.preferred += c.preferred + spacing;
            total.flexible += c.flexible;
        }
        ++count;
    });
    // Each child added a gap after itself, so the last one comes off: three of 50 with spacing 10
    // sum to 180, then 170. An empty group added none.
    if (!alongOtherAxis && count > 0) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical,
                                                           Vector2 ownSize) {
    const float size = At(ownSize, axis);
    const bool control = ControlsSize(axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - PaddingTotal(axis);
        ForEachLayoutChild([&](RectTransform& child) {
            const LayoutInput c = ChildSizes(child, axis);
            // A flexible child fills the inner room and others stop at preferred: inner 80, min 20
            // and preferred 50 give 50, or 80 when flexible. Taking the max with min keeps the
            // upper bound from falling below the lower one, as std::clamp requires.
            const float required =
                std::clamp(inner, c.min,
                           c.flexible > 0 ? std::max(c.min, size) : std::max(c.min, c.preferred));
            const float start = StartOffset(axis, required, ownSize);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and shifts inside its slot: 40 in a slot of 100 at
                // alignment 0.5 moves by 30.
                const float offsetInCell = (required - At(child.sizeDelta, axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        });
        return;
    }

    const LayoutInput total = CalcAlongAxis(axis, isVertical, ownSize);
    float position = PaddingStart(axis);
    float flexibleMultiplier = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Spare room moves the whole line when no child is flexible; otherwise it is split by
        // weight, so 60 over weights 1 and 2 adds 20 and 40.
        if (total.flexible == 0) {
            position = StartOffset(axis, total.preferred - PaddingTotal(axis), ownSize);
        } else {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0;
    // Short of the preferred total, children give way in proportion: size 150 between totals of
    // 100 and 200 gives 0.5. Equal totals would divide by zero, so the factor stays 0.
    if (total.min != total.preferred) {
        minMaxLerp = detail::Clamp01((size - total.min) / (total.preferred - total.min));
    }
    ForEachLayoutChild([&](RectTransform& child) {
        const LayoutInput c = ChildSizes(child, axis);
        const float childSize =
            detail::Lerp(c.min, c.preferred, minMaxLerp) + c.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - At(child.sizeDelta, axis)) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        position += childSize + spacing;
    });
}

}  // namespace engine::ui
