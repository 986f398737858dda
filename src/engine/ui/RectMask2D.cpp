/*
 * Registers the mask in its RectTransform's links and, when destroyed, leaves a link that names
 * another mask alone.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask2D::Awake() { GetRectTransform()->Links().rectMask = this; }

void RectMask2D::OnDestroy() {
    if (GetRectTransform()->Links().rectMask == this) {
        GetRectTransform()->Links().rectMask = nullptr;
    }
}

}  // namespace engine::ui
