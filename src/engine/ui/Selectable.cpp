/*
 * Keeps the press and hover state of a control and shows it as a tint on the target graphic.
 * Pointer events change the flags and call RefreshVisual, which asks IsInteractable afresh, so a
 * change in an enclosing CanvasGroup shows at the next refresh. Derived controls extend these
 * handlers and check IsInteractable before acting on input.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Selectable::Selectable() { WatchReferences(); }

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const SceneObject* o = GetSceneObject(); o; o = o->Parent()) {
        const CanvasGroup* group = o->Transform()->Links().group;
        // A disabled group has no say, not even through ignoreParentGroups, and the walk goes on
        // to the parent.
        if (!group || !group->Enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::RefreshVisual() {
    if (!targetGraphic) return;
    if (transition != SelectableTransition::ColorTint) {
        // Removes a tint left over from an earlier ColorTint setting.
        targetGraphic->SetStateTint(Color::White());
        return;
    }
    // The order is the priority: disabled beats pressed, and pressed beats hovered.
    Color tint = !IsInteractable() ? colors.disabledColor
                 : pressed_        ? colors.pressedColor
                 : hovered_        ? colors.highlightedColor
                                   : colors.normalColor;
    const float m = colors.colorMultiplier;
    // Channels are capped at 1, so 0.8 with a multiplier of 1.5 gives 1 rather than 1.2.
    tint = {std::min(1.f, tint.r * m), std::min(1.f, tint.g * m), std::min(1.f, tint.b * m),
            std::min(1.f, tint.a * m)};
    targetGraphic->SetStateTint(tint);
}

std::uint32_t Selectable::HandledEvents() const {
    return UiEvent::PointerDown | UiEvent::PointerUp | UiEvent::PointerEnter | UiEvent::PointerExit;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
    hovered_ = true;
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    // Hover ends with the press, so the highlight returns only with another enter or down event.
    hovered_ = false;
    RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshVisual();
}

void Selectable::Awake() {
    GetRectTransform()->Links().selectable = this;
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    // Set directly because RefreshVisual would choose disabledColor for a control that isn't
    // active and enabled.
    if (targetGraphic) targetGraphic->SetStateTint(colors.normalColor);
}

void Selectable::OnDestroy() {
    // Another Selectable on the same object may have registered itself later; its entry must stay.
    if (GetRectTransform()->Links().selectable == this) {
        GetRectTransform()->Links().selectable = nullptr;
    }
}

void Selectable::ForgetReference(const Component* gone) {
    if (targetGraphic == gone) targetGraphic = nullptr;
}

}  // namespace engine::ui
