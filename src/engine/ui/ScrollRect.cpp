/*
 * Scrolls a content rectangle behind a view by writing its anchoredPosition, driven by drags,
 * wheel steps, scrollbars and a per-frame glide or spring-back. GetBounds measures content and
 * view in viewport units, Offset turns that into the correction needed at the edges, and
 * MoveContent converts a distance into the units of the content's parent. Drag events place the
 * content at once; Update derives velocity_ from the positions it sees meanwhile and spends it
 * once the drag is over. Update then writes size and value back to the scrollbars and raises
 * onValueChanged if the normalized position changed.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

using detail::At;

namespace {

// How far an elastic drag may pull past an edge for a pull of `overStretch`.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly with the pull and stays below viewSize: in a view of 400,
    // a pull of 100 gives 1.1375 here and about 48 as the result.
    const float magnitude = std::fabs(overStretch) * 0.55f / viewSize + 1;
    return (1 - 1 / magnitude) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

}  // namespace

ScrollRect::ScrollRect() { WatchReferences(); }

RectTransform* ScrollRect::ViewRect() const { return viewport ? viewport : GetRectTransform(); }

// Returns false and leaves `bounds` untouched when there is nothing to measure or the view is
// scaled to zero, which would make the divisions below meaningless.
bool ScrollRect::GetBounds(Bounds& bounds) const {
    if (!content || !GetSceneObject()) return false;
    const RectSpace view = ViewRect()->GetSpace();
    if (view.scale.x == 0 || view.scale.y == 0) return false;
    const Rect world = content->GetWorldRect();
    bounds.view = {0, 0, view.size.x, view.size.y};
    // World to viewport units: a content edge at 50, with the view's origin at 250 and its scale
    // 2, becomes -100, so 100 units are scrolled off.
    bounds.content = {(world.x - view.origin.x) / view.scale.x,
                      (world.y - view.origin.y) / view.scale.y, world.width / view.scale.x,
                      world.height / view.scale.y};
    return true;
}

// Gives the correction that applies after `delta` has been added, so callers can test a move
// before making it. Axes that don't scroll, and Unrestricted movement, get zero.
Vector2 ScrollRect::Offset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float viewSize = axis == 0 ? bounds.view.width : bounds.view.height;
        float contentMin = (axis == 0 ? bounds.content.x : bounds.content.y) + At(delta, axis);
        float contentSize = axis == 0 ? bounds.content.width : bounds.content.height;
        // Content smaller than the view counts as the view's size, grown from where its pivot
        // is: scrolling only ever shows content, it never uncovers an empty view.
        if (contentSize < viewSize) {
            // A content of 100 centred in a view of 400 starts at 150; with pivot 0.5 it counts as
            // starting at 0 and needs no correction.
            const float pivot = At(content->pivot, axis);
            contentMin -= (viewSize - contentSize) * pivot;
            contentSize = viewSize;
        }
        const float contentMax = contentMin + contentSize;
        // Content is now at least as large as the view, so only one edge can be uncovered. In a
        // view of 400, content of 1000 starting at -650 ends at 350 and must move by 50. The
        // tolerance keeps rounding errors from counting as an overshoot.
        if (contentMin > 0.001f) {
            At(offset, axis) = -contentMin;
        } else if (contentMax < viewSize - 0.001f) {
            At(offset, axis) = viewSize - contentMax;
        }
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content || (delta.x == 0 && delta.y == 0)) return;
    const RectSpace view = ViewRect()->GetSpace();
    // anchoredPosition is in the parent's units, so the distance goes through world scale: 10
    // viewport units at view scale 2 and parent scale 1 become 20.
    const RectSpace parent = content->ParentSpace();
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    content->anchoredPosition =
        content->anchoredPosition +
        Vector2{delta.x * view.scale.x / parent.scale.x, delta.y * view.scale.y / parent.scale.y};
}

// An axis that doesn't scroll keeps its present position. The caller must have checked `content`.
void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    if (!horizontal) anchoredPosition.x = content->anchoredPosition.x;
    if (!vertical) anchoredPosition.y = content->anchoredPosition.y;
    content->anchoredPosition = anchoredPosition;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds b;
    if (!GetBounds(b)) return axis == 0 ? 0.f : 1.f;
    const float viewSize = axis == 0 ? b.view.width : b.view.height;
    const float contentSize = axis == 0 ? b.content.width : b.content.height;
    const float contentMin = axis == 0 ? b.content.x : b.content.y;
    const float hidden = contentSize - viewSize;
    // Content that fits has no range to divide by, so the answer is one end or the other,
    // depending on whether it sticks out past the left or top edge.
    if (hidden <= 0) {
        if (axis == 0) return contentMin < -0.001f ? 1.f : 0.f;
        return contentMin < -0.001f ? 0.f : 1.f;
    }
    // With 600 units hidden and the content at -150 this is 0.25, reported as 0.25 horizontally
    // and 0.75 vertically. It isn't clamped, so an elastic pull can give values outside 0 to 1.
    const float scrolled = -contentMin / hidden;  // 0 at the top or left edge
    return axis == 0 ? scrolled : 1 - scrolled;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    Bounds b;
    // A NaN would otherwise reach anchoredPosition and spoil every later calculation based on it.
    if (!GetBounds(b) || std::isnan(value)) return;
    const float viewSize = axis == 0 ? b.view.width : b.view.height;
    const float contentSize = axis == 0 ? b.content.width : b.content.height;
    const float hidden = contentSize - viewSize;
    if (hidden <= 0) return;
    const float scrolled = detail::Clamp01(axis == 0 ? value : 1 - value);
    const float current = axis == 0 ? b.content.x : b.content.y;
    Vector2 delta;
    // MoveContent takes a distance, so the present position is subtracted: a target of 0.25 with
    // 600 hidden and the content at -30 gives -120.
    At(delta, axis) = -scrolled * hidden - current;
    MoveContent(delta);
    // Leftover velocity would carry the content away from the requested position in the next
    // Update.
    StopMovement();
    SyncScrollbars();
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

std::uint32_t ScrollRect::HandledEvents() const {
    return UiEvent::BeginDrag | UiEvent::Drag | UiEvent::EndDrag | UiEvent::Scroll;
}

// Ends a glide. An elastic spring-back works from the offset rather than the velocity, so it goes
// on until OnBeginDrag sets dragging_.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    // From where the finger went down, so the content stays under it.
    pointerStart_ = ViewRect()->ScreenToLocal(data.pressPosition);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
    // Makes the next Update record a new starting position before it measures any drag velocity.
    hasPrevious_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content || !IsActiveAndEnabled()) return;
    const RectSpace view = ViewRect()->GetSpace();
    const RectSpace parent = content->ParentSpace();
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    // Measured from the start of the drag rather than the last event, so edge corrections made on
    // the way don't add up and the content stays tied to the pointer.
    const Vector2 moved = view.FromScreen(data.position) - pointerStart_;
    SetContentPosition(contentStart_ + Vector2{moved.x * view.scale.x / parent.scale.x,
                                               moved.y * view.scale.y / parent.scale.y});
    Bounds b;
    if (!GetBounds(b)) return;
    // The content already stands at the raw drag position; this is the way back to the edge.
    // Clamped applies it in full, Elastic only in part.
    Vector2 offset = Offset(b, {0, 0});
    if (movementType == MovementType::Elastic) {
        // Let the content follow part of the way past the edge.
        for (int axis = 0; axis < 2; ++axis) {
            const float over = -At(offset, axis);
            if (over == 0) continue;
            // Pulled 100 past the left edge of a view of 400, the offset goes from -100 to about
            // -52, leaving the content 48 past the edge.
            At(offset, axis) += RubberDelta(over, axis == 0 ? b.view.width : b.view.height);
        }
    }
    MoveContent(offset);
}

// velocity_ is kept, and Update turns it into the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    const Vector2 d = data.scrollDelta;
    const float s = scrollSensitivity;
    // Wheel up shows what is above (content moves down); wheel right shows what is right.
    Vector2 move{-d.x * s, d.y * s};
    // With a single scrolling axis the stronger wheel component drives it, so an ordinary vertical
    // wheel also moves a horizontal-only view.
    if (vertical && !horizontal) move = {0, (std::fabs(d.y) >= std::fabs(d.x) ? d.y : -d.x) * s};
    if (horizontal && !vertical) move = {(std::fabs(d.x) >= std::fabs(d.y) ? -d.x : d.y) * s, 0};
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    Bounds b;
    if (!GetBounds(b)) return;
    // Shortens the step at an edge: content at -5 moved by 20 would overshoot by 15, so it moves
    // by 5. This holds for Elastic too; the wheel doesn't stretch past the edge.
    move = move + Offset(b, move);
    MoveContent(move);
}

void ScrollRect::Update() {
    if (!content) return;
    WatchScrollbars();
    Bounds b;
    if (!GetBounds(b)) return;
    // Unscaled time keeps the glide and spring-back running when game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = Offset(b, {0, 0});
    if (!dragging_ && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 delta;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                // Exponential decay: about 2% of the overshoot is left after `elasticity` seconds.
                // The lower limit avoids a division by zero, and the last half unit is closed in
                // one step because the decay alone would never arrive.
                const float remaining =
                    At(offset, axis) * std::exp(-dt * 4 / std::max(elasticity, 0.001f));
                At(delta, axis) =
                    std::fabs(remaining) < 0.5f ? At(offset, axis) : At(offset, axis) - remaining;
                v = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: two steps of half
                // a second keep the same share as one of a full second. Below one unit per second
                // the glide ends.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(delta, axis) = v * dt;
            } else {
                v = 0;
            }
        }
        if (!horizontal) delta.x = velocity_.x = 0;
        if (!vertical) delta.y = velocity_.y = 0;
        if (movementType == MovementType::Clamped) {
            // Covers the planned step and any overshoot already present, so Clamped content that
            // is out of bounds, after a resize for instance, returns in a single frame. Velocity
            // is dropped only on the axis that hit an edge.
            const Vector2 stop = Offset(b, delta);
            if (stop.x != 0) velocity_.x = 0;
            if (stop.y != 0) velocity_.y = 0;
            delta = delta + stop;
        }
        MoveContent(delta);
        // Measured again because the position recorded below must include this move.
        GetBounds(b);
    }
    const Vector2 position{b.content.x, b.content.y};
    if (dragging_ && inertia && dt > 0) {
        if (hasPrevious_) {
            const Vector2 now = (position - previousPosition_) * (1 / dt);
            // Blends towards the latest speed so one uneven frame doesn't decide the glide. At dt
            // 0.02 a move of 10 units is 500 per second, of which a fifth is taken; the cap
            // prevents overshooting on frames longer than 0.1 seconds.
            const float t = std::min(1.f, dt * 10);
            velocity_ = velocity_ + (now - velocity_) * t;
        }
    }
    previousPosition_ = position;
    hasPrevious_ = true;
    SyncScrollbars();
    const Vector2 normalized = NormalizedPosition();
    if (normalized != lastReported_) {
        // The initial {-1, -1} marks that nothing has been reported, so the first measurement is
        // only stored and raises no event.
        const bool first = lastReported_ == Vector2{-1, -1};
        lastReported_ = normalized;
        if (!first) onValueChanged.Raise(normalized);
    }
}

void ScrollRect::SyncScrollbars() {
    Bounds b;
    if (!GetBounds(b)) return;
    // While set, the handlers from WatchScrollbars ignore value changes, so writing to a bar can't
    // scroll the content in turn.
    syncing_ = true;
    if (horizontalScrollbar) {
        horizontalScrollbar->SetSize(
            b.content.width > 0 ? detail::Clamp01(b.view.width / b.content.width) : 1);
        horizontalScrollbar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (verticalScrollbar) {
        verticalScrollbar->SetSize(
            b.content.height > 0 ? detail::Clamp01(b.view.height / b.content.height) : 1);
        verticalScrollbar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
    syncing_ = false;
}

void ScrollRect::WatchScrollbars() {
    // The scrollbar fields are public and can be reassigned at any time, so Update compares them
    // with the bars subscribed to and moves the subscription when they differ.
    if (horizontalScrollbar != watchedHorizontal_) {
        if (watchedHorizontal_) watchedHorizontal_->onValueChanged.Unsubscribe(horizontalToken_);
        watchedHorizontal_ = horizontalScrollbar;
        horizontalToken_ = 0;
        if (watchedHorizontal_) {
            horizontalToken_ = watchedHorizontal_->onValueChanged.Subscribe([this](float v) {
                if (!syncing_) SetHorizontalNormalizedPosition(v);
            });
        }
    }
    if (verticalScrollbar != watchedVertical_) {
        if (watchedVertical_) watchedVertical_->onValueChanged.Unsubscribe(verticalToken_);
        watchedVertical_ = verticalScrollbar;
        verticalToken_ = 0;
        if (watchedVertical_) {
            verticalToken_ = watchedVertical_->onValueChanged.Subscribe([this](float v) {
                if (!syncing_) SetVerticalNormalizedPosition(v);
            });
        }
    }
}

void ScrollRect::OnDisable() {
    // OnDrag does nothing from here on until a new OnBeginDrag, even if the component is enabled
    // again in between.
    dragging_ = false;
    StopMovement();
}

void ScrollRect::OnDestroy() {
    // The handlers capture `this`, so they must be gone before this object is.
    if (watchedHorizontal_) watchedHorizontal_->onValueChanged.Unsubscribe(horizontalToken_);
    if (watchedVertical_) watchedVertical_->onValueChanged.Unsubscribe(verticalToken_);
    watchedHorizontal_ = watchedVertical_ = nullptr;
}

void ScrollRect::ForgetReference(const Component* gone) {
    if (content == gone) content = nullptr;
    if (viewport == gone) viewport = nullptr;
    if (horizontalScrollbar == gone) horizontalScrollbar = nullptr;
    if (verticalScrollbar == gone) verticalScrollbar = nullptr;
    // Cleared without unsubscribing; otherwise WatchScrollbars or OnDestroy would later call into
    // a bar that no longer exists.
    if (watchedHorizontal_ == gone) watchedHorizontal_ = nullptr;
    if (watchedVertical_ == gone) watchedVertical_ = nullptr;
}

}  // namespace engine::ui
