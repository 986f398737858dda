/*
 * Picks the tab face's sprite on each update from the page's own active flag.
 */
#include "app/scene/TabIndicator.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace game::scene {

void TabIndicator::Update() {
    if (!page || !face) return;
    face->sprite = page->ActiveSelf() ? shownSprite : hiddenSprite;
}

}  // namespace game::scene
