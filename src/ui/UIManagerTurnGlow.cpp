/*
 * Pulses the glow and badge on a player's card to mark the turn. Each side has its own sequence
 * handle: StartTurnGlow fills it with the endless TurnGlowPulse, and StopTurnGlow ends that and
 * resets the card.
 */
#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr float kPulsePhaseSeconds = 0.8f;
constexpr float kPulseScale = 1.1f;

void SetScale(engine::ui::Image* image, float scale) {
    if (image) image->GetSceneObject()->Transform()->SetScale(scale);
}

}  // namespace

bool UIManager::IsTurnGlowRunning(Player player) const {
    return (player == Player::Black ? blackGlowSequence : whiteGlowSequence).IsRunning();
}

void UIManager::StartTurnGlow(Player side) {
    engine::SequenceHandle& handle = side == Player::Black ? blackGlowSequence : whiteGlowSequence;
    // A running pulse is left alone, so repeated calls neither restart its phase nor start a
    // second one on the same card.
    if (handle.IsRunning()) return;
    handle = StartSequence(TurnGlowPulse(side));
}

void UIManager::StopTurnGlow(Player side) {
    engine::SequenceHandle& handle = side == Player::Black ? blackGlowSequence : whiteGlowSequence;
    // Stopped before the card is reset, so the pulse cannot write over the reset.
    StopSequence(handle);
    handle = {};
    PlayerCard& card = CardOf(side);
    if (card.turnGlow) card.turnGlow->GetSceneObject()->SetActive(false);
    SetScale(card.turnBadge, 1);
}

// Grows the glow (and the badge with it) over one phase while it brightens, shrinks it over the
// next while it fades, and so on until stopped.
engine::Sequence UIManager::TurnGlowPulse(Player side) {
    PlayerCard& card = CardOf(side);
    if (card.turnGlow) card.turnGlow->GetSceneObject()->SetActive(true);
    // The badge pulses relative to the scale it has at the start, while the glow pulses from 1.
    const float badgeScale =
        card.turnBadge ? card.turnBadge->GetSceneObject()->Transform()->localScale.x : 1.f;
    bool growing = true;
    float elapsed = 0;
    while (true) {
        const float t = std::clamp(elapsed / kPulsePhaseSeconds, 0.f, 1.f);
        const float grow = growing ? t : 1 - t;
        SetScale(card.turnGlow, 1 + (kPulseScale - 1) * grow);
        SetScale(card.turnBadge, badgeScale * (1 + (kPulseScale - 1) * grow));
        if (card.turnGlow) {
            // Halfway, at 0.4 s, t is 0.5: the scale is 1.05 either way, with alpha 0.6 while
            // growing and 0.65 while shrinking.
            card.turnGlow->color.a = growing ? 0.2f + 0.8f * t : 1 - 0.7f * t;
        }
        // The clamp makes t exactly 1 on the last frame, so the full size is reached before the
        // direction turns.
        if (t >= 1) {
            growing = !growing;
            elapsed = 0;
        }
        co_await engine::AnimationFrame();
        elapsed += engine::Time::deltaTime;
    }
}

}  // namespace game
