/*
 * Looks up scene objects by path and taps them through the event system at their centre, after
 * checking that the tap would land on them.
 */
#include "app/script/SceneQuery.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

engine::SceneObject* SceneQuery::Find(const engine::World& world, std::string_view path) {
    std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    engine::SceneObject* found = world.Find(first);
    if (!found) found = world.FindIncludingInactive(first);
    // Each round drops one name: "A/B/C" searches below A for B, then below B for C. A missing
    // name ends the walk with null.
    while (found && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        found = found->FindDeep(path.substr(0, slash));
    }
    return found;
}

engine::ui::Text* SceneQuery::TextOf(const engine::SceneObject& object) {
    return object.GetComponentInChildren<engine::ui::Text>(true);
}

bool SceneQuery::Tap(engine::SceneObject& object, std::string& error) {
    if (!object.ActiveInHierarchy()) {
        error = "'" + object.Name() + "' is not shown";
        return false;
    }
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) {
        error = "no event system (no canvas in the scene)";
        return false;
    }
    const engine::Vector2 point = object.Transform()->GetWorldRect().Center();
    engine::SceneObject* hit = events->Raycast(point);
    // A hit below the object counts as the object itself, such as a label on a button. No hit at
    // all does not stop the tap.
    if (hit && hit != &object && !hit->IsDescendantOf(&object)) {
        error = "'" + object.Name() + "' is covered by '" + hit->Name() + "'";
        return false;
    }
    events->TapAt(point);
    return true;
}

}  // namespace app
