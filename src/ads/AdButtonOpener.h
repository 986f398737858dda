#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game::ads {

// A button that opens the ad panel for its slot, and shows the slot's cooldown beside it.
class AdButtonOpener : public engine::Component {
public:
    std::string adSlotId;
    std::string overrideDisplayText;         // not read
    engine::ui::Button* button = nullptr;    // the button on this object when not set
    engine::ui::Text* statusText = nullptr;  // the first label among the children when not set

    void SetAdSlotId(const std::string& slotId) { adSlotId = slotId; }
    void OnClicked();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    double nextRefreshAt = 0;
    std::int64_t shownSeconds = -1;
    std::uint64_t clickToken = 0;
};

}  // namespace game::ads
