#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::ads {

struct AdResult;

// The ad panel: a slot's title and description (or why it cannot be watched now, counting a
// cooldown down each second) and the button that starts its ad.
class AdPanelController : public engine::Component {
public:
    engine::SceneObject* panelRoot = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* descriptionText = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    // Optional: the panel's picture shows the coin for coin rewards, the other picture for the
    // rest (a skin, or nothing the panel can name).
    engine::ui::Image* rewardIcon = nullptr;
    const engine::Sprite* coinIcon = nullptr;
    const engine::Sprite* otherIcon = nullptr;

    static AdPanelController* Instance() { return instance; }

    void Show(const std::string& adSlotId);
    void Hide();
    void OnWatchClicked();

    const std::string& CurrentSlotId() const { return currentSlotId; }
    bool IsRequestInProgress() const { return isRequestInProgress; }
    bool IsPanelVisible() const { return isPanelVisible; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::string* OwnDescription() const;
    std::string Description() const;
    void Refresh();
    void OnAnswer(const AdResult& result);

    std::string currentSlotId;
    bool isRequestInProgress = false;
    bool isPanelVisible = false;
    double nextRefreshAt = 0;
    // An answer is acted on only by the request it belongs to, while this panel exists.
    std::uint64_t requestId = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::uint64_t watchToken = 0;
    std::uint64_t closeToken = 0;

    static AdPanelController* instance;
};

}  // namespace game::ads
