#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game::ads {

class MockAdService;

// What the player sees while the simulated ad plays: a cover over every screen (nothing below
// takes taps) with "广告", the slot's name and a countdown of whole seconds. Lives on the
// service's object, so the two come and go together.
class AdPlaybackOverlay : public engine::Component {
public:
    MockAdService* service = nullptr;
    engine::SceneObject* cover = nullptr;
    engine::ui::Text* slotNameText = nullptr;
    engine::ui::Text* countdownText = nullptr;

    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin(const std::string& slotId, float seconds);
    void End();
    void ShowCountdown();

    double endsAt = 0;
    int shownSeconds = -1;
    std::uint64_t startedToken = 0;
    std::uint64_t finishedToken = 0;
};

}  // namespace game::ads
