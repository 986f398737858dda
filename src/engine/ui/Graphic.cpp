/*
 * Combines a graphic's own colour with the multipliers its drivers set, and keeps the object's
 * single graphic slot in the RectTransform's links.
 */
#include "engine/ui/Graphic.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::EffectiveColor() const {
    Color c = color * stateTint_;
    c.a *= visibleAlpha_;
    return c;
}

float Graphic::PreferredSize(int, Vector2) const { return 0; }

void Graphic::Awake() {
    Graphic*& slot = GetRectTransform()->Links().graphic;
    if (slot && slot != this) {
        Log::Warning("[Graphic] '" + Object().Name() +
                     "' already has a graphic; only the first one is drawn");
        return;
    }
    slot = this;
}

void Graphic::OnDestroy() {
    // A duplicate that Awake turned away must not clear the slot of the graphic holding it.
    if (GetRectTransform()->Links().graphic == this) GetRectTransform()->Links().graphic = nullptr;
}

}  // namespace engine::ui
