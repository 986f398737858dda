#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class ScrollbarDirection {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};

// A bar whose handle covers `size` of its track at `value` (0..1; for BottomToTop, 1 is the
// top). Dragging moves the handle; a press on the track moves the handle there. A scroll
// rectangle drives it and listens to it.
class Scrollbar : public Selectable {
public:
    Scrollbar();

    RectTransform* handleRect = nullptr;
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);

    void RefreshVisual() override;
    std::uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void ForgetReference(const Component* gone) override;

private:
    void Set(float value, bool notify);
    void UpdateDrag(Vector2 screenPoint);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
    float size_ = 0.2f;
    Vector2 grabOffset_;
};

}  // namespace engine::ui
