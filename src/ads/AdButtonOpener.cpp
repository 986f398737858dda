/*
 * Opens the shared ad panel for a slot when its button is clicked and keeps a cooldown label up to
 * date. Awake finds the widgets and subscribes to the click, Update polls the slot manager once a
 * second, and OnDestroy ends the subscription.
 */
#include "ads/AdButtonOpener.h"

#include <cmath>

#include "ads/AdPanelController.h"
#include "ads/AdSlotManager.h"
#include "ads/CooldownText.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::ads {

void AdButtonOpener::Awake() {
    if (!button) button = GetSceneObject()->GetComponent<engine::ui::Button>();
    if (!statusText) statusText = GetSceneObject()->GetComponentInChildren<engine::ui::Text>(true);
    if (button) clickToken = button->onClick.Subscribe([this] { OnClicked(); });
}

void AdButtonOpener::OnDestroy() {
    if (button && clickToken) button->onClick.Unsubscribe(clickToken);
    button = nullptr;
}

void AdButtonOpener::Update() {
    // With no slot id or label the timer is left alone, so the first refresh runs as soon as both
    // are present. After SetAdSlotId the label may lag by up to a second.
    if (adSlotId.empty() || !statusText || engine::Time::time < nextRefreshAt) return;
    nextRefreshAt = engine::Time::time + 1;
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotConfig* config = slots ? slots->GetSlotConfig(adSlotId) : nullptr;
    const AdSlotState* state = slots ? slots->GetSlotState(adSlotId) : nullptr;
    // A slot without configuration still gets a countdown, based on the default cooldown.
    const double cooldown = config ? config->Cooldown() : AdSlotConfig::DEFAULT_COOLDOWN_SECONDS;
    const double remaining = state ? state->GetRemainingCooldown(cooldown) : 0;
    // Rewritten only when the shown second changes.
    const auto seconds = static_cast<std::int64_t>(std::floor(remaining));
    // -2 stands for no cooldown and differs from the initial -1, so the first refresh writes the
    // empty label. With 0.4 seconds left the value is 0, which still counts as cooling down.
    const std::int64_t shown = remaining > 0 ? seconds : -2;
    if (shown == shownSeconds) return;
    shownSeconds = shown;
    statusText->text = remaining > 0 ? FormatCooldown(remaining) : std::string();
}

void AdButtonOpener::OnClicked() {
    if (adSlotId.empty()) {
        engine::Log::Warning("[AdButtonOpener] adSlotId 未设置");
        return;
    }
    AdPanelController* panel = AdPanelController::Instance();
    if (!panel) {
        engine::Log::Warning(
            "[AdButtonOpener] 未找到 AdPanelController 实例，确保场景中存在 "
            "AdButtonPanel（AdPanelController）");
        return;
    }
    panel->Show(adSlotId);
}

}  // namespace game::ads
