/*
 * Publishes the group in its RectTransform's links and on destruction clears only its own entry.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() { GetRectTransform()->Links().group = this; }

void CanvasGroup::OnDestroy() {
    if (GetRectTransform()->Links().group == this) GetRectTransform()->Links().group = nullptr;
}

}  // namespace engine::ui
