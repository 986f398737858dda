/*
 * Adds a room tail to a signal one sample at a time: parallel comb loops are averaged, then
 * smeared by all-passes in series. The delay lines keep their contents between calls, so samples
 * must arrive in order and each signal needs its own instance.
 */
#include "art/Reverb.h"

#include <cmath>

namespace game::art {

Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : feedback_(roomSize), damping_(damping) {
    const double scale = sampleRate / 44100.0;
    for (int length : {1557, 1617, 1491, 1422}) {
        // Scaling keeps the delay times equal at other rates: 1557 becomes 779 at 22050 Hz. The
        // extra sample keeps a line from being empty.
        combs_.push_back({std::vector<float>(static_cast<std::size_t>(length * scale) + 1, 0.f)});
    }
    for (int length : {556, 225}) {
        allPasses_.push_back(
            {std::vector<float>(static_cast<std::size_t>(length * scale) + 1, 0.f)});
    }
}

float Reverb::Process(float input) {
    float sum = 0;
    for (Comb& c : combs_) {
        const float out = c.line[c.index];
        // This low-pass sits inside the loop, so high frequencies fade faster on each pass.
        c.store = out * (1 - damping_) + c.store * damping_;
        // Dying tails would otherwise sink into denormal numbers, which are very slow.
        if (std::fabs(c.store) < 1e-20f) c.store = 0;
        c.line[c.index] = input + c.store * feedback_;
        if (++c.index == c.line.size()) c.index = 0;
        sum += out;
    }
    float signal = sum * 0.25f;
    for (AllPass& a : allPasses_) {
        float buffered = a.line[a.index];
        if (std::fabs(buffered) < 1e-20f) buffered = 0;
        a.line[a.index] = signal + buffered * 0.5f;
        if (++a.index == a.line.size()) a.index = 0;
        signal = buffered - signal * 0.5f;
    }
    return signal;
}

}  // namespace game::art
