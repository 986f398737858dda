/*
 * Publishes the fitter in its rectangle's links while it exists, and withdraws only its own entry.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Awake() { GetRectTransform()->Links().fitter = this; }

void ContentSizeFitter::OnDestroy() {
    if (GetRectTransform()->Links().fitter == this) GetRectTransform()->Links().fitter = nullptr;
}

}  // namespace engine::ui
