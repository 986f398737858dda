/*
 * Builds sounds by summing partials, plucks, glides and filtered noise into one mono
 * floating-point buffer. Every Add method mixes onto what is already there and drops whatever runs
 * past the end, so the length is fixed at construction. Levels may exceed 1 while mixing, because
 * ToClip rescales the whole buffer before converting it to 16 bits.
 */
#include "art/SoundBuffer.h"

#include <algorithm>
#include <cmath>

#include "art/Biquad.h"
#include "engine/Rng.h"

namespace game::art {
namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

SoundBuffer::SoundBuffer(double seconds, int sampleRate)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0.f) {}

// Rounds down, and treats negative times as 0.
std::size_t SoundBuffer::Index(double seconds) const {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate_);
}

void SoundBuffer::AddPartial(double start, double frequency, double amplitude, double attack,
                             double decay) {
    // Skips tones close to or above half the sample rate, which would alias. At 44100 Hz the limit
    // is 19845 Hz, so a high bell simply loses its upper partials.
    if (frequency <= 0 || frequency >= sampleRate_ * 0.45) return;
    const double w = kTwoPi * frequency / sampleRate_;
    const double k = 2 * std::cos(w);
    // Resonator recurrence: a sine without a sin() per sample.
    double y1 = 0, y2 = -std::sin(w);
    const std::size_t attackSamples = std::max<std::size_t>(1, Index(attack));
    // The per-sample factor that brings the envelope to 1/e after decay seconds. The lower bound
    // keeps a zero decay from dividing by zero.
    const double fall = std::exp(-1.0 / (std::max(decay, 1e-4) * sampleRate_));
    double envelope = 1;
    for (std::size_t n = 0, i = Index(start); i < samples_.size(); ++n, ++i) {
        const double y = k * y1 - y2;
        y2 = y1, y1 = y;
        const double rise = n < attackSamples ? static_cast<double>(n) / attackSamples : 1.0;
        if (n >= attackSamples) envelope *= fall;
        samples_[i] += static_cast<float>(amplitude * rise * envelope * y2);
        // Reached after about 11.5 decay times; the rest would be inaudible.
        if (envelope < 1e-5) break;
    }
}

void SoundBuffer::AddBell(double start, double frequency, double amplitude, double decay) {
    struct Partial {
        double ratio, gain, decayScale;
    };
    // The 1.003 partial beats slowly against the fundamental: at 440 Hz they lie 1.32 Hz apart.
    // Higher partials are quieter and die away sooner.
    static constexpr Partial partials[] = {{1.0, 1.0, 1.0},   {1.003, 0.3, 1.0},  {2.0, 0.5, 0.7},
                                           {3.01, 0.28, 0.5}, {4.16, 0.18, 0.35}, {5.43, 0.1, 0.25},
                                           {6.8, 0.05, 0.18}};
    for (const Partial& p : partials) {
        AddPartial(start, frequency * p.ratio, amplitude * p.gain, 0.002, decay * p.decayScale);
    }
}

void SoundBuffer::AddPluck(double start, double frequency, double amplitude, double brightness,
                           double decay, std::uint64_t seed) {
    const double remaining = static_cast<double>(samples_.size()) / sampleRate_ - start;
    PluckedString::Pluck pluck;
    pluck.frequency = frequency;
    // Avoids rendering a tail that Mix would cut off at the buffer's end.
    pluck.seconds = std::min(decay * 1.1, remaining);
    pluck.decaySeconds = decay;
    pluck.brightness = brightness;
    Mix(PluckedString(sampleRate_).Render(pluck, seed), start, amplitude);
}

void SoundBuffer::AddGlide(double start, double duration, double from, double to, double amplitude,
                           double decay) {
    double phase = 0;
    const double fall = std::exp(-1.0 / (std::max(decay, 1e-4) * sampleRate_));
    const std::size_t attack = Index(0.002) + 1;
    double envelope = 1;
    for (std::size_t n = 0, i = Index(start); i < samples_.size(); ++n, ++i) {
        const double t = static_cast<double>(n) / sampleRate_;
        // Moves by equal ratios in equal times: from 400 to 100 Hz, the halfway point is 200 Hz.
        // Both frequencies must be positive. A zero duration goes straight to the target without
        // dividing.
        const double f = t < duration ? from * std::pow(to / from, t / duration) : to;
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += kTwoPi * f / sampleRate_;
        envelope *= fall;
        const double rise = n < attack ? static_cast<double>(n) / attack : 1.0;
        samples_[i] += static_cast<float>(amplitude * rise * envelope * std::sin(phase));
        if (envelope < 1e-5) break;
    }
}

void SoundBuffer::AddNoise(double start, double duration, double fromHz, double toHz, double q,
                           double amplitude, const std::function<double(double)>& envelope,
                           std::uint64_t seed) {
    engine::Rng rng(seed);
    Biquad filter = Biquad::BandPass(sampleRate_, fromHz, q);
    const std::size_t count = Index(duration);
    for (std::size_t n = 0, i = Index(start); n < count && i < samples_.size(); ++n, ++i) {
        const double t = static_cast<double>(n) / sampleRate_;
        // Retuning needs a pow(), so the sweep advances only once every 32 samples.
        if (n % 32 == 0) {
            filter.RetuneBandPass(sampleRate_, fromHz * std::pow(toHz / fromHz, t / duration), q);
        }
        const double x = filter.Process(rng.NextDouble() * 2 - 1);
        samples_[i] += static_cast<float>(amplitude * envelope(t) * x);
    }
}

// Adds sample for sample without resampling, so other must have this buffer's rate.
void SoundBuffer::Mix(const std::vector<float>& other, double start, double gain) {
    const std::size_t offset = Index(start);
    for (std::size_t n = 0; n < other.size() && offset + n < samples_.size(); ++n) {
        samples_[offset + n] += static_cast<float>(other[n] * gain);
    }
}

std::unique_ptr<engine::AudioClip> SoundBuffer::ToClip(std::string name, double peak, double fadeIn,
                                                       double fadeOut) const {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->channels = 1;
    const std::size_t count = samples_.size();
    float loudest = 0;
    for (float v : samples_)
        loudest = std::max(loudest, std::fabs(v));
    // Brings the loudest sample to peak: with a loudest of 2.5 and a peak of 0.8, the scale is
    // 0.32. A silent buffer stays silent instead of dividing by zero.
    const double scale = loudest > 0 ? peak / loudest : 0;
    // The extra sample keeps the fade divisors above zero, so even a fade of 0 seconds silences
    // the end sample.
    const std::size_t in = std::min(count, Index(fadeIn) + 1);
    const std::size_t out = std::min(count, Index(fadeOut) + 1);
    clip->samples.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        double v = samples_[n] * scale;
        // Raised-cosine fades that reach exactly zero at the first and the last sample.
        if (n < in) v *= 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * n / in);
        if (n + out >= count) v *= 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * (count - 1 - n) / out);
        // Limiting first keeps a peak above 1 from overflowing the 16-bit range.
        clip->samples[n] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    return clip;
}

}  // namespace game::art
