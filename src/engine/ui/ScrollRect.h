#pragma once

#include "engine/Event.h"
#include "engine/ui/IUiEventHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A view onto `content` through `viewport` (this object's rectangle when unset), moved by
// dragging and by the wheel. Clamped keeps the content covering the view (content smaller than
// the view sits where its pivot puts it); Elastic lets a drag pull past the edges and springs
// back. After a drag the content glides on and slows down (inertia).
class ScrollRect : public UiBehaviour, public IUiEventHandler {
public:
    ScrollRect();

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Canvas units per wheel notch.
    float scrollSensitivity = 1;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    // 0 shows the left end, 1 the right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // 1 shows the top, 0 the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }

    std::uint32_t HandledEvents() const override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ForgetReference(const Component* gone) override;

private:
    struct Bounds {
        Rect view;     // in the viewport's own space
        Rect content;  // in the viewport's own space
    };
    RectTransform* ViewRect() const;
    bool GetBounds(Bounds& bounds) const;
    // How far the content must move (viewport units) to respect the bounds.
    Vector2 Offset(const Bounds& bounds, Vector2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // Moves the content by a distance in viewport units.
    void MoveContent(Vector2 delta);
    void SetContentPosition(Vector2 anchoredPosition);
    void SyncScrollbars();
    void WatchScrollbars();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;  // viewport units
    Vector2 contentStart_;  // anchored position
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Scrollbar* watchedHorizontal_ = nullptr;
    Scrollbar* watchedVertical_ = nullptr;
    EventToken horizontalToken_ = 0;
    EventToken verticalToken_ = 0;
    bool syncing_ = false;
    Vector2 lastReported_{-1, -1};
};

}  // namespace engine::ui
