/*
 * Chooses on waking and on each update whether the canvas scales by width or by height.
 */
#include "app/scene/CanvasAspectFit.h"

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace game::scene {

void CanvasAspectFit::Fit() {
    engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>();
    if (!canvas || engine::Screen::Height() <= 0) return;
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A 1080x1920 reference gives 0.5625; a 1920x1080 window has about 1.78, so height is matched.
    const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = aspect > reference ? 1.f : 0.f;
}

}  // namespace game::scene
