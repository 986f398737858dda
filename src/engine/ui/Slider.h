#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue, set by pressing or dragging along the slider. The
// fill rectangle spans from the start to the value (a Filled image there gets the fill amount
// instead), the handle sits at the value; both are placed within their parents.
class Slider : public Selectable {
public:
    Slider();

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    // The value, clamped to the current bounds (and rounded with wholeNumbers).
    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void RefreshVisual() override;
    std::uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void ForgetReference(const Component* gone) override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateDrag(Vector2 screenPoint);
    RectTransform* DragArea() const;
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
    Vector2 grabOffset_;  // where the handle was grabbed, from its centre, in screen pixels
};

}  // namespace engine::ui
