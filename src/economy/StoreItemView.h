#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupMessage;

namespace store {
struct StoreItemDefinition;
}

// One item on one page of the store: its icon, name, description, price or remaining time, and
// one action button whose label and effect follow the item's state (buy, watch an ad, use,
// stop using, or nothing).
class StoreItemView : public engine::Component {
public:
    const store::StoreItemDefinition* item = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* subtitle = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::SceneObject* priceGroup = nullptr;
    engine::ui::Text* remainingText = nullptr;
    engine::ui::Button* actionButton = nullptr;
    engine::ui::Text* actionLabel = nullptr;
    bool isMyPage = false;
    PopupMessage* popupMessage = nullptr;
    int updateCounter = 0;
    float lastUpdateTime = 0;

    void SetContextMyPage(bool value) { isMyPage = value; }
    void SetPopupMessage(PopupMessage* popup) { popupMessage = popup; }
    void Refresh();
    // "永久", "已过期" or "剩余时间：{0}天{1}小时{2}分" for a span in 100-ns ticks.
    static std::string FormatRemaining(std::int64_t span);
    void RequestAdForItem(const store::StoreItemDefinition* def);
    void UpdateAdCooldownDisplay();

    // The ad slots that may grant the item, in the order they are tried.
    static std::vector<std::string> AdSlotCandidates(const store::StoreItemDefinition& def);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetAction(const std::string& label, bool tappable, void (StoreItemView::*action)());
    void Buy();
    void UseItem();
    void StopUsing();
    void WatchAd();
    void Unsubscribe();

    engine::EventToken inventoryToken = 0;
    engine::EventToken tickToken = 0;
    bool warnedNoSlot = false;
};

}  // namespace game
