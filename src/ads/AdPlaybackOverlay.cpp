/*
 * Covers the screen while the simulated ad plays, following the service's start and finish events.
 * Begin fixes the end time, and Update then rewrites the countdown as whole seconds pass. The
 * countdown is display only: reaching zero does not lift the cover, the finish event does.
 */
#include "ads/AdPlaybackOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/AdServiceManager.h"
#include "ads/AdSlotConfig.h"
#include "ads/MockAdService.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace game::ads {

void AdPlaybackOverlay::Start() {
    if (cover) cover->SetActive(false);
    if (!service) return;
    startedToken = service->OnAdStarted.Subscribe(
        [this](const std::string& slotId, float seconds) { Begin(slotId, seconds); });
    finishedToken = service->OnAdFinished.Subscribe([this](const std::string&) { End(); });
}

void AdPlaybackOverlay::OnDestroy() {
    if (!service) return;
    service->OnAdStarted.Unsubscribe(startedToken);
    service->OnAdFinished.Unsubscribe(finishedToken);
    service = nullptr;
}

bool AdPlaybackOverlay::IsShowing() const { return cover && cover->ActiveSelf(); }

void AdPlaybackOverlay::Begin(const std::string& slotId, float seconds) {
    if (!cover) return;
    std::string name = slotId;
    if (AdServiceManager* front = AdServiceManager::Instance())
        if (const AdSlotConfig* config = front->GetAdSlotConfig(slotId))
            if (!config->displayName.empty()) name = config->displayName;
    if (slotNameText) slotNameText->text = name;
    endsAt = engine::Time::time + seconds;
    // The countdown is never negative, so -1 forces the first write even if the last ad ended on
    // the same number.
    shownSeconds = -1;
    cover->SetActive(true);
    ShowCountdown();
}

void AdPlaybackOverlay::End() {
    if (cover) cover->SetActive(false);
}

void AdPlaybackOverlay::Update() {
    if (IsShowing()) ShowCountdown();
}

void AdPlaybackOverlay::ShowCountdown() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up; a late
    // finish event leaves it at 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, endsAt - engine::Time::time)));
    if (seconds == shownSeconds || !countdownText) return;
    shownSeconds = seconds;
    countdownText->text = engine::Format("{0} 秒", seconds);
}

}  // namespace game::ads
