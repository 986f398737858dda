/*
 * Registers the element in its RectTransform's links and, when destroyed, clears the link only if
 * still its own.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::Awake() { GetRectTransform()->Links().layoutElement = this; }

void LayoutElement::OnDestroy() {
    if (GetRectTransform()->Links().layoutElement == this) {
        GetRectTransform()->Links().layoutElement = nullptr;
    }
}

}  // namespace engine::ui
