#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

// Finding scene objects by name and tapping them as a finger would.
class SceneQuery {
public:
    // "A" is the first object named A (a shown one before a hidden one); "A/B/C" is C somewhere
    // below B somewhere below A. Null when there is none.
    static engine::SceneObject* Find(const engine::World& world, std::string_view path);
    // The object's own text or the first one below it; null when there is none.
    static engine::ui::Text* TextOf(const engine::SceneObject& object);
    // A press and release at the middle of the object through the event system. False, with the
    // reason, when the object is hidden or another widget lies on top of it there.
    static bool Tap(engine::SceneObject& object, std::string& error);
};

}  // namespace app
