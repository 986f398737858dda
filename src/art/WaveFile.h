#pragma once

#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"

namespace game::art {

// A clip as the bytes of a RIFF/WAVE file (16-bit PCM), for sound back-ends that load from
// memory and for listening to the clips outside the game.
class WaveFile {
public:
    static std::vector<std::uint8_t> Encode(const engine::AudioClip& clip);
};

}  // namespace game::art
