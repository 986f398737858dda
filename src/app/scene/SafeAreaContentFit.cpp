#include "app/scene/SafeAreaContentFit.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game::scene {

namespace {

// Rounding in the canvas scale leaves a whole-canvas rectangle a hair off the reference size.
constexpr float SNAP_TO_ONE = 1e-3f;

}  // namespace

void SafeAreaContentFit::Fit() {
    engine::SceneObject* parent = GetSceneObject()->Parent();
    engine::ui::RectTransform* content = GetSceneObject()->Transform();
    if (!area || !parent || content->sizeDelta.x <= 0 || content->sizeDelta.y <= 0) return;
    // Both rectangles are laid out in the parent's space; the content hangs from its centre.
    const engine::Rect room = area->GetLocalRect();
    const engine::Vector2 whole = parent->Transform()->GetSize();
    if (fitted && room == fittedRoom && whole.x == fittedWhole.x && whole.y == fittedWhole.y)
        return;
    fitted = true;
    fittedRoom = room;
    fittedWhole = whole;
    float scale =
        std::min({room.width / content->sizeDelta.x, room.height / content->sizeDelta.y, 1.f});
    if (!(scale > 0)) return;
    if (std::fabs(scale - 1) < SNAP_TO_ONE) scale = 1;
    const engine::Vector2 offset{room.x + room.width / 2 - whole.x / 2,
                                 room.y + room.height / 2 - whole.y / 2};
    content->anchoredPosition = {std::fabs(offset.x) < SNAP_TO_ONE ? 0 : offset.x,
                                 std::fabs(offset.y) < SNAP_TO_ONE ? 0 : offset.y};
    content->SetScale(scale);
}

}  // namespace game::scene
