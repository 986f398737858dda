/*
 * Gives each direct child an equal flexible share of the height. Applying it twice changes
 * nothing, so it can run every frame.
 */
#include "ui/EqualizeVerticalChildren.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace game {

void EqualizeVerticalChildren::ApplyEqualFlex() {
    for (const auto& child : GetSceneObject()->Children()) {
        auto* element = child->GetComponent<engine::ui::LayoutElement>();
        if (!element) element = child->AddComponent<engine::ui::LayoutElement>();
        if (!respectPreferredHeight) element->preferredHeight = -1;
        // Only ever raised: with minHeight 80, a child's 50 becomes 80 and its 120 stays.
        element->minHeight = std::max(element->minHeight, minHeight);
        element->flexibleHeight = 1;
    }
}

}  // namespace game
