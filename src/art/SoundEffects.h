#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"

namespace game::art {

// The short effects, synthesized; each starts and ends at silence and peaks below full scale.
class SoundEffects {
public:
    explicit SoundEffects(std::uint64_t seed, int sampleRate = 44100)
        : seed_(seed), sampleRate_(sampleRate) {}

    std::unique_ptr<engine::AudioClip> ButtonClick() const;      // soft wooden tick
    std::unique_ptr<engine::AudioClip> PlaceStone() const;       // stone knocked onto wood
    std::unique_ptr<engine::AudioClip> MoveStone() const;        // short slide, then a knock
    std::unique_ptr<engine::AudioClip> RewardTrigger() const;    // bright chime
    std::unique_ptr<engine::AudioClip> RemoveStone() const;      // soft pop with a whoosh
    std::unique_ptr<engine::AudioClip> GameWin() const;          // short major fanfare
    std::unique_ptr<engine::AudioClip> GameLose() const;         // gentle falling phrase
    std::unique_ptr<engine::AudioClip> Form2x2() const;          // two rising chime notes
    std::unique_ptr<engine::AudioClip> FormSixLine() const;      // rising arpeggio
    std::unique_ptr<engine::AudioClip> TransitionPhase() const;  // soft gong swell
    std::unique_ptr<engine::AudioClip> Break2x2() const;         // two falling chime notes
    std::unique_ptr<engine::AudioClip> BreakSixLine() const;     // short falling run

private:
    std::uint64_t seed_;
    int sampleRate_;
};

}  // namespace game::art
