/*
 * Turns presses and drags on a track into a value from 0 to 1 and places the handle by its
 * anchors. Pointer input goes through UpdateDrag to SetValue, and every change of value or size
 * ends in RefreshVisual. ScrollRect listens to onValueChanged and answers through
 * SetValueWithoutNotify, so a drag doesn't echo back and forth.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

Scrollbar::Scrollbar() { WatchReferences(); }

int Scrollbar::Axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

// Screen y grows downwards, so BottomToTop runs against the axis just as RightToLeft does.
bool Scrollbar::Reversed() const {
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::BottomToTop;
}

void Scrollbar::SetValue(float value) { Set(value, true); }

void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
    const float clamped = std::isnan(value) ? 0 : detail::Clamp01(value);
    const bool changed = clamped != value_;
    // Stored and drawn before the event, so listeners already see the new value. Setting an equal
    // value raises nothing.
    value_ = clamped;
    RefreshVisual();
    if (notify && changed) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = std::isnan(size) ? 1 : detail::Clamp01(size);
    RefreshVisual();
}

void Scrollbar::RefreshVisual() {
    Selectable::RefreshVisual();
    if (!handleRect) return;
    const int axis = Axis();
    // The handle only travels over the part of the track it doesn't cover. Value 0.25 and size 0.4
    // start it at 0.15, or at 0.45 when reversed.
    float start = value_ * (1 - size_);
    if (Reversed()) start = 1 - start - size_;
    handleRect->anchorMin = {0, 0};
    handleRect->anchorMax = {1, 1};
    At(handleRect->anchorMin, axis) = start;
    At(handleRect->anchorMax, axis) = start + size_;
}

std::uint32_t Scrollbar::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::Drag | UiEvent::BeginDrag;
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    grabOffset_ = {0, 0};
    if (handleRect && handleRect->ContainsScreenPoint(data.position)) {
        // Remembering where the handle was grabbed keeps it from jumping its centre under the
        // pointer when the drag begins.
        grabOffset_ = data.position - handleRect->GetWorldRect().Center();
    } else {
        UpdateDrag(data.position);
    }
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data.position);
}

void Scrollbar::UpdateDrag(Vector2 screenPoint) {
    // The handle's anchors are relative to its parent, so that rectangle is the track to measure.
    const SceneObject* track = handleRect ? handleRect->GetSceneObject()->Parent() : nullptr;
    const Rect r = (track ? track->Transform() : GetRectTransform())->GetWorldRect();
    const int axis = Axis();
    const float length = (axis == 0 ? r.width : r.height) * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below would fail.
    if (length <= 0) return;
    // The handle's centre follows the pointer.
    const float handleStart = At(screenPoint - grabOffset_, axis) - (axis == 0 ? r.x : r.y) -
                              (axis == 0 ? r.width : r.height) * size_ / 2;
    // On a track of 200 with size 0.4, a pointer at 100 puts the handle's start at 60 of 120 units
    // of travel, so the value is 0.5.
    float v = detail::Clamp01(handleStart / length);
    if (Reversed()) v = 1 - v;
    SetValue(v);
}

void Scrollbar::ForgetReference(const Component* gone) {
    Selectable::ForgetReference(gone);
    if (handleRect == gone) handleRect = nullptr;
}

}  // namespace engine::ui
