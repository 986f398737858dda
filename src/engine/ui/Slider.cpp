/*
 * Maps a position along a track to a value between two bounds and places the fill and handle to
 * match. Pointer input becomes a fraction in UpdateDrag, then a value in SetNormalizedValue, and
 * Set stores it, redraws and raises the event. RefreshVisual goes the other way, from value to
 * fraction to anchors. The bounds are public and may change at any time, so the value is clamped
 * on reading as well as on writing.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

Slider::Slider() { WatchReferences(); }

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

// Screen y grows downwards, so a bottom-to-top slider runs against it.
bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
}

float Slider::ClampValue(float value) const {
    // The bounds may be given in either order, but std::clamp requires the lower one first. NaN
    // falls back to the lower bound.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::Value() const { return ClampValue(value_); }

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // Compared as callers saw it: if maxValue dropped to 5 while 8 was stored, Value() was already
    // 5, and setting 9 raises no event.
    const float old = Value();
    value_ = ClampValue(value);
    RefreshVisual();
    if (notify && value_ != old) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    // Equal bounds would give a division of zero by zero.
    if (minValue == maxValue) return 0;
    // Swapped bounds work too: from 10 to 0, the value 7 gives -3 / -10, or 0.3.
    return detail::Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(detail::Lerp(minValue, maxValue, detail::Clamp01(normalized)));
}

void Slider::RefreshVisual() {
    Selectable::RefreshVisual();
    const int axis = Axis();
    const float n = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {1, 1};
        Image* image = fillRect->GetComponent<Image>();
        // A Filled image draws its own portion, so its rectangle keeps the full range; shrinking
        // that as well would apply the value twice.
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else if (Reversed()) {
            // Reversed fills grow from the far end: at 0.3 the fill covers 0.7 to 1 and the handle
            // sits at 0.7.
            At(fillRect->anchorMin, axis) = 1 - n;
        } else {
            At(fillRect->anchorMax, axis) = n;
        }
    }
    if (handleRect) {
        handleRect->anchorMin = {0, 0};
        handleRect->anchorMax = {1, 1};
        const float at = Reversed() ? 1 - n : n;
        At(handleRect->anchorMin, axis) = at;
        At(handleRect->anchorMax, axis) = at;
    }
}

std::uint32_t Slider::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::Drag | UiEvent::BeginDrag;
}

// Fill and handle are anchored within their parents, so the pointer must be measured against that
// same rectangle for the handle to land under it. The handle's parent takes precedence over the
// fill's.
RectTransform* Slider::DragArea() const {
    const RectTransform* inner = handleRect ? handleRect : fillRect;
    if (inner && inner->GetSceneObject()->Parent())
        return inner->GetSceneObject()->Parent()->Transform();
    return GetRectTransform();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    grabOffset_ = {0, 0};
    if (handleRect && handleRect->IsActiveAndEnabled() &&
        handleRect->ContainsScreenPoint(data.position)) {
        // Pressing the handle itself leaves the value alone; later drags subtract this offset, so
        // the handle doesn't jump to the pointer.
        grabOffset_ = data.position - handleRect->GetWorldRect().Center();
    } else {
        UpdateDrag(data.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    const RectTransform* area = DragArea();
    const Rect r = area->GetWorldRect();
    const Vector2 p = screenPoint - grabOffset_;
    const int axis = Axis();
    const float start = axis == 0 ? r.x : r.y;
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // On a track from 100 to 300, a pointer at 160 gives 0.3, or 0.7 when reversed. Beyond the
    // ends the value stays at the nearest bound.
    float n = detail::Clamp01((At(p, axis) - start) / length);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::ForgetReference(const Component* gone) {
    Selectable::ForgetReference(gone);
    if (fillRect == gone) fillRect = nullptr;
    if (handleRect == gone) handleRect = nullptr;
}

}  // namespace engine::ui
