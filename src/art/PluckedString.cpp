#include "art/PluckedString.h"

#include <algorithm>
#include <cmath>

#include "engine/Rng.h"

namespace game::art {

std::vector<float> PluckedString::Render(const Pluck& pluck, std::uint64_t seed) const {
    const double fs = sampleRate_;
    const std::size_t length = static_cast<std::size_t>(std::max(0.0, pluck.seconds) * fs);
    std::vector<float> out(length, 0.f);
    if (length == 0 || pluck.frequency <= 0) return out;

    // The delay line must hold the longest period the pitch curve can ask for.
    const double lowest = pluck.frequency * 0.5;
    const std::size_t size = static_cast<std::size_t>(fs / lowest) + 4;
    std::vector<double> line(size, 0.0);

    // Excitation: one period of noise, softened by a one-pole low-pass and combed by the pluck
    // position (the missing harmonics give the string its twang).
    engine::Rng rng(seed);
    const std::size_t period = static_cast<std::size_t>(fs / pluck.frequency);
    std::vector<double> excitation(period);
    const double smooth = 0.15 + 0.8 * (1 - std::clamp(pluck.brightness, 0.0, 1.0));
    double state = 0;
    for (auto& e : excitation) {
        state += (1 - smooth) * ((rng.NextDouble() * 2 - 1) - state);
        e = state;
    }
    const std::size_t comb =
        std::max<std::size_t>(1, static_cast<std::size_t>(period * pluck.pluckPosition));
    for (std::size_t i = period; i-- > comb;)
        excitation[i] -= excitation[i - comb];
    // No DC: the loop would keep it for the whole note.
    double mean = 0;
    for (double e : excitation)
        mean += e;
    mean /= static_cast<double>(period);
    for (double& e : excitation)
        e -= mean;

    // Loss per period for the wanted decay, applied per sample.
    const double perSample = std::pow(10.0, -3.0 / (pluck.decaySeconds * fs));
    // The averaging filter adds half a sample of delay.
    auto delayAt = [&](double t) {
        const double ratio = pluck.pitch ? pluck.pitch(t) : 1.0;
        return std::clamp(fs / (pluck.frequency * ratio) - 0.5, 2.0, size - 2.0);
    };
    // The read point trails the write point by the delay. A pitch curve moves slowly, so it is
    // evaluated once per block and the delay slides linearly in between.
    constexpr std::size_t kBlock = 32;
    const double half = 0.5 * perSample;
    std::size_t write = 0;
    double delay = delayAt(0);
    double read = static_cast<double>(size) - delay;
    double previous = 0;
    for (std::size_t block = 0; block < length; block += kBlock) {
        const std::size_t end = std::min(length, block + kBlock);
        const double nextDelay = pluck.pitch ? delayAt(end / fs) : delay;
        const double advance = 1 - (nextDelay - delay) / static_cast<double>(end - block);
        for (std::size_t n = block; n < end; ++n) {
            const std::size_t i0 = static_cast<std::size_t>(read);
            const std::size_t i1 = i0 + 1 == size ? 0 : i0 + 1;
            const double v = line[i0] + (line[i1] - line[i0]) * (read - static_cast<double>(i0));
            double next = half * (v + previous);
            previous = v;
            if (n < period) next += excitation[n];
            line[write] = next;
            out[n] = static_cast<float>(next);
            if (++write == size) write = 0;
            read += advance;
            if (read >= static_cast<double>(size)) read -= static_cast<double>(size);
        }
        delay = nextDelay;
    }
    // A millisecond of onset keeps the pluck crisp without a click on its first sample.
    const std::size_t onset = std::min(length, static_cast<std::size_t>(0.001 * fs) + 1);
    for (std::size_t n = 0; n < onset; ++n)
        out[n] *= static_cast<float>(n) / static_cast<float>(onset);
    // The last few milliseconds fade out so a cut note does not click.
    const std::size_t fade = std::min(length, static_cast<std::size_t>(0.03 * fs));
    for (std::size_t n = length - fade; n < length; ++n) {
        out[n] *= static_cast<float>(length - n) / static_cast<float>(fade);
    }
    return out;
}

}  // namespace game::art
