#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class PopupMessage;
}

namespace game::ads {
class AdButtonController;
class AdButtonOpener;
class AdPanelController;
class AdPlaybackOverlay;
class AdRewardDisplay;
class AdRewardManager;
class AdServiceManager;
class MockAdService;
}  // namespace game::ads

namespace game::scene {

class UiKit;

// The ad system as the scene wires it: the slot manager, the service front with its analytics,
// error handler, result consumer and reward manager, the simulated ad service, and on a canvas
// of their own above every screen the ad panel, the reward panel and the cover shown while an
// ad plays; the main menu's slot button and the game-over screen's opener.
class AdsBuilder {
public:
    struct AdSystem {
        ads::AdServiceManager* front = nullptr;
        ads::MockAdService* service = nullptr;
        ads::AdPlaybackOverlay* overlay = nullptr;
        ads::AdRewardManager* rewards = nullptr;
        ads::AdPanelController* panel = nullptr;
        ads::AdRewardDisplay* rewardDisplay = nullptr;
        ads::AdButtonController* menuButton = nullptr;
        ads::AdButtonOpener* gameOverOpener = nullptr;
    };

    // The slot the menu button and the game-over opener offer.
    static constexpr const char* kDoubleCoinsSlot = "reward_double_coins";

    explicit AdsBuilder(const UiKit& kit) : kit(kit) {}
    // `mainMenu` and `gameOver` are those screens' roots (either may be null).
    AdSystem Build(engine::World& world, engine::SceneObject* mainMenu,
                   engine::SceneObject* gameOver, PopupMessage* popupMessage) const;

private:
    ads::AdPanelController* BuildAdPanel(engine::SceneObject* canvas) const;
    ads::AdRewardDisplay* BuildRewardPanel(engine::SceneObject* canvas) const;
    ads::AdPlaybackOverlay* BuildCover(engine::SceneObject* canvas,
                                       ads::MockAdService* service) const;
    ads::AdButtonController* BuildMenuButton(engine::SceneObject* mainMenu) const;
    ads::AdButtonOpener* BuildGameOverOpener(engine::SceneObject* gameOver) const;

    const UiKit& kit;
};

}  // namespace game::scene
