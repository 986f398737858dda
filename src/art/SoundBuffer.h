#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/PluckedString.h"
#include "engine/AudioClip.h"

namespace game::art {

// A mono float signal being composed, with the building blocks of the effects: decaying
// partials, bells, plucks, filtered noise and glides. Times are in seconds from the start.
class SoundBuffer {
public:
    explicit SoundBuffer(double seconds, int sampleRate = 44100);

    int SampleRate() const { return sampleRate_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // A sine with a linear attack and an exponential decay (time constant `decay`).
    void AddPartial(double start, double frequency, double amplitude, double attack, double decay);
    // An inharmonic struck-metal tone, bright and clear.
    void AddBell(double start, double frequency, double amplitude, double decay);
    // A plucked string note.
    void AddPluck(double start, double frequency, double amplitude, double brightness, double decay,
                  std::uint64_t seed);
    // A sine gliding exponentially from one frequency to another, with a decay.
    void AddGlide(double start, double duration, double from, double to, double amplitude,
                  double decay);
    // Noise through a band-pass whose centre moves from `fromHz` to `toHz`; the envelope gets
    // the time since `start` and returns the gain.
    void AddNoise(double start, double duration, double fromHz, double toHz, double q,
                  double amplitude, const std::function<double(double)>& envelope,
                  std::uint64_t seed);
    // Adds other signal samples at a start time.
    void Mix(const std::vector<float>& other, double start, double gain);

    // Scales to the given peak, fades both ends so the clip starts and ends at silence, and
    // converts to 16-bit PCM.
    std::unique_ptr<engine::AudioClip> ToClip(std::string name, double peak, double fadeIn = 0.002,
                                              double fadeOut = 0.02) const;

private:
    std::size_t Index(double seconds) const;

    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace game::art
