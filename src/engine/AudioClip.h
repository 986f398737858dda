#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound: interleaved signed 16-bit PCM. Owned by the Resources registry (or its maker) and
// referred to by plain pointers.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    double LengthSeconds() const {
        return sampleRate > 0 && channels > 0
                   ? static_cast<double>(samples.size()) / (sampleRate * channels)
                   : 0.0;
    }
};

}  // namespace engine
