/*
 * Registers the outline in its RectTransform's links and, on destruction, removes only its own
 * registration.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Outline::Awake() { GetRectTransform()->Links().outline = this; }

void Outline::OnDestroy() {
    if (GetRectTransform()->Links().outline == this) GetRectTransform()->Links().outline = nullptr;
}

}  // namespace engine::ui
