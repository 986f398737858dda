/*
 * Registers the mask in its RectTransform's links and unregisters it unless another has replaced
 * it.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() { GetRectTransform()->Links().mask = this; }

void Mask::OnDestroy() {
    if (GetRectTransform()->Links().mask == this) GetRectTransform()->Links().mask = nullptr;
}

}  // namespace engine::ui
