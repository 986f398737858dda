#pragma once

namespace engine {
class World;
}

namespace game::ads {
class AdServiceManager;
class MockAdService;
class AdPlaybackOverlay;
}  // namespace game::ads

namespace game::scene {

class UiKit;

// The ad system as the scene wires it: the slot manager, the service front with its analytics,
// error handler and result consumer, the simulated ad service and the cover it shows while an
// ad plays (on a canvas of its own above every screen), and the older data front.
class AdsBuilder {
public:
    struct AdSystem {
        ads::AdServiceManager* front = nullptr;
        ads::MockAdService* service = nullptr;
        ads::AdPlaybackOverlay* overlay = nullptr;
    };

    explicit AdsBuilder(const UiKit& kit) : kit(kit) {}
    AdSystem Build(engine::World& world) const;

private:
    const UiKit& kit;
};

}  // namespace game::scene
