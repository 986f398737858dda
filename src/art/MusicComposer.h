#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"

namespace game::art {

// The background music: a calm pentatonic tune (D gong mode) on a plucked, guzheng-like string
// over a broken-chord bass, 12 bars at 72 beats a minute (40 s). Notes that ring past the end
// wrap round to the start and the room is run twice over the loop, so the end flows into the
// beginning without a seam.
class MusicComposer {
public:
    static constexpr double kBeatsPerMinute = 72;
    static constexpr int kBars = 12;
    static constexpr int kBeatsPerBar = 4;

    explicit MusicComposer(std::uint64_t seed, int sampleRate = 44100)
        : seed_(seed), sampleRate_(sampleRate) {}

    static constexpr double LoopSeconds() { return kBars * kBeatsPerBar * 60.0 / kBeatsPerMinute; }

    // "bgm_guzheng".
    std::unique_ptr<engine::AudioClip> Compose() const;

private:
    std::uint64_t seed_;
    int sampleRate_;
};

}  // namespace game::art
