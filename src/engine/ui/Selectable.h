#pragma once

#include "engine/ui/ColorBlock.h"
#include "engine/ui/IUiEventHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Graphic;

// Base of the controls the player presses. It tracks press and hover and tints its target
// graphic: normal, highlighted (pointer over it), pressed, disabled. A control inside a
// CanvasGroup that is not interactable is not interactable either.
class Selectable : public UiBehaviour, public IUiEventHandler {
public:
    Selectable();

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // The graphic of the same object when left unset at creation.
    Graphic* targetGraphic = nullptr;

    // Own flag, enabled and active, and every enclosing CanvasGroup allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    // Brings the driven graphics and rectangles in line with the current state. Run by the
    // layout pass each frame and after every state change.
    virtual void RefreshVisual();

    std::uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ForgetReference(const Component* gone) override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
