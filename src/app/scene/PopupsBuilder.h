#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class NoticeBanner;
class PopupMessage;
class RewardPopup;
}  // namespace game

namespace game::scene {

class UiKit;

// The scene's popups: the coin reward, the one-line message and the notice banner. Each is a
// canvas of its own sorted above every screen and panel, built hidden; only the banner's close
// button catches a tap.
class PopupsBuilder {
public:
    static constexpr int kSortingOrder = 100;

    explicit PopupsBuilder(const UiKit& kit) : kit(kit) {}

    RewardPopup* BuildRewardPopup(engine::SceneObject* canvas) const;
    PopupMessage* BuildPopupMessage(engine::SceneObject* canvas) const;
    NoticeBanner* BuildNoticeBanner(engine::SceneObject* canvas) const;

private:
    const UiKit& kit;
};

}  // namespace game::scene
