#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace game::art {

// A plucked string (Karplus-Strong with a fractional, movable delay), the voice of the music
// and of some effects: bright and metallic when plucked near the bridge, like a guzheng.
class PluckedString {
public:
    struct Pluck {
        double frequency = 440;
        double seconds = 2;         // rendered length; the last 30 ms fade out
        double decaySeconds = 2.5;  // time to fall by 60 dB
        double brightness = 0.6;    // 0 soft .. 1 bright
        double pluckPosition = 0.12;
        // Optional pitch ratio over time (1 = the note itself), for slides and vibrato.
        std::function<double(double seconds)> pitch;
    };

    explicit PluckedString(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    std::vector<float> Render(const Pluck& pluck, std::uint64_t seed) const;

private:
    int sampleRate_;
};

}  // namespace game::art
