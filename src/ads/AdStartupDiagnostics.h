#pragma once

namespace engine {
class World;
}

namespace game::ads {

// With verbose ad logging on, logs at start-up which ad managers exist, the stored state of
// the default slot and the slots of the ad buttons in the scene.
class AdStartupDiagnostics {
public:
    static void RunDiagnostics(const engine::World& world);
};

}  // namespace game::ads
