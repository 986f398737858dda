#include "art/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "art/Biquad.h"
#include "art/Parallel.h"
#include "art/PluckedString.h"
#include "art/Reverb.h"
#include "engine/Rng.h"

namespace game::art {
namespace {

enum class Ornament { None, Vibrato, SlideUp };

struct NoteEvent {
    double beat;
    int midi;
    double velocity;
    Ornament ornament = Ornament::None;
};

// D pentatonic: D E F# A B.
constexpr int D4 = 62, E4 = 64, Fs4 = 66, A4 = 69, B4 = 71, D5 = 74, E5 = 76, Fs5 = 78, A5 = 81;
constexpr int A2 = 45, B2 = 47, D3 = 50, E3 = 52, Fs3 = 54, A3 = 57, B3 = 59;

std::vector<NoteEvent> Melody() {
    struct Step {
        int midi;
        double beats;
        Ornament ornament;
    };
    using O = Ornament;
    const std::vector<std::vector<Step>> bars = {
        {{A4, 1, O::None},
         {B4, .5, O::None},
         {D5, .5, O::None},
         {E5, 1.5, O::Vibrato},
         {D5, .5, O::None}},
        {{B4, 1, O::None}, {A4, 1, O::None}, {Fs4, 2, O::Vibrato}},
        {{E4, .5, O::None},
         {Fs4, .5, O::None},
         {A4, 1, O::None},
         {B4, 1, O::None},
         {A4, .5, O::None},
         {Fs4, .5, O::None}},
        {{E4, 3, O::SlideUp}, {0, 1, O::None}},
        {{A4, 1, O::None},
         {D5, .5, O::None},
         {E5, .5, O::None},
         {Fs5, 1.5, O::Vibrato},
         {E5, .5, O::None}},
        {{D5, 1, O::None}, {B4, .5, O::None}, {D5, .5, O::None}, {E5, 2, O::Vibrato}},
        {{Fs5, .5, O::None},
         {E5, .5, O::None},
         {D5, 1, O::None},
         {B4, 1, O::None},
         {A4, 1, O::None}},
        {{D5, 3, O::Vibrato}, {0, 1, O::None}},
        {{B4, 1.5, O::None}, {A4, .5, O::None}, {B4, 1, O::None}, {D5, 1, O::None}},
        {{E5, 1, O::None}, {D5, .5, O::None}, {B4, .5, O::None}, {A4, 2, O::SlideUp}},
        {{Fs4, 1, O::None},
         {A4, .5, O::None},
         {B4, .5, O::None},
         {A4, 1, O::None},
         {Fs4, .5, O::None},
         {E4, .5, O::None}},
        {{D4, 3, O::Vibrato}, {0, 1, O::None}},
    };
    std::vector<NoteEvent> notes;
    double beat = 0;
    for (const auto& bar : bars) {
        for (const Step& step : bar) {
            // Notes on the beat are leaned on a little more than those between.
            const bool onBeat = std::fmod(beat, 1.0) < 1e-9;
            if (step.midi > 0)
                notes.push_back({beat, step.midi, onBeat ? 0.9 : 0.75, step.ornament});
            beat += step.beats;
        }
    }
    return notes;
}

std::vector<NoteEvent> Accompaniment() {
    struct Chord {
        int root, fifth;
    };
    const Chord chords[MusicComposer::kBars] = {{D3, A3},  {B2, Fs3}, {E3, B3}, {A2, E3},
                                                {D3, A3},  {B2, Fs3}, {E3, B3}, {D3, A3},
                                                {B2, Fs3}, {A2, E3},  {E3, B3}, {D3, A3}};
    std::vector<NoteEvent> notes;
    for (int bar = 0; bar < MusicComposer::kBars; ++bar) {
        const double b = bar * MusicComposer::kBeatsPerBar;
        const Chord& c = chords[bar];
        notes.push_back({b, c.root, 0.7});
        notes.push_back({b + 1.5, c.fifth, 0.38});
        // Phrase endings breathe: no upper notes in bars 4, 8 and 12.
        if (bar % 4 != 3) {
            notes.push_back({b + 2, c.root + 12, 0.32});
            notes.push_back({b + 3, c.fifth, 0.3});
        }
    }
    // A quick upward sweep across the strings leads back to the top of the loop.
    const int sweep[] = {D4, E4, Fs4, A4, B4, D5, E5, Fs5, A5};
    for (int i = 0; i < 9; ++i)
        notes.push_back({47.35 + i * 0.06, sweep[i], 0.18 + 0.02 * i});
    return notes;
}

double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<float> RenderNote(const PluckedString& string, int sampleRate, int midi,
                              Ornament ornament, std::uint64_t seed) {
    PluckedString::Pluck pluck;
    pluck.frequency = Frequency(midi);
    pluck.decaySeconds = std::clamp(3.0 * std::pow(440.0 / pluck.frequency, 0.3), 1.8, 4.5);
    // Cut once the note has fallen by about 45 dB; the mix and the room hide the rest.
    pluck.seconds = 0.75 * pluck.decaySeconds;
    pluck.brightness = midi < 60 ? 0.45 : 0.7;
    pluck.pluckPosition = midi < 60 ? 0.2 : 0.11;
    if (ornament == Ornament::Vibrato) {
        // The left hand rocks the string after the attack.
        pluck.pitch = [](double t) {
            const double depth = 0.006 * std::clamp((t - 0.3) / 0.5, 0.0, 1.0);
            return 1 + depth * std::sin(6.283185307 * 5.2 * t);
        };
    } else if (ornament == Ornament::SlideUp) {
        // Pressed up from a whole tone below, the guzheng's typical slide.
        pluck.pitch = [](double t) {
            const double k = std::clamp(t / 0.16, 0.0, 1.0);
            return std::pow(2.0, -2.0 / 12 * (1 - k * k * (3 - 2 * k)));
        };
    }
    std::vector<float> note = string.Render(pluck, seed);
    // The instrument's body: a warm resonance low down, the top softened, no DC. Filtering each
    // note is the same as filtering the mix, and the notes are rendered side by side.
    Biquad body = Biquad::BandPass(sampleRate, 220, 1.0);
    Biquad air = Biquad::LowPass(sampleRate, 7000);
    Biquad dc = Biquad::HighPass(sampleRate, 30);
    for (float& v : note) {
        double x = v;
        x = x + 0.35 * body.Process(x);
        v = static_cast<float>(air.Process(dc.Process(x)));
    }
    return note;
}

}  // namespace

std::unique_ptr<engine::AudioClip> MusicComposer::Compose() const {
    const double fs = sampleRate_;
    const double beatSeconds = 60.0 / kBeatsPerMinute;
    const std::size_t loop = static_cast<std::size_t>(std::lround(LoopSeconds() * fs));
    engine::Rng rng(seed_);

    // Every note with its time and touch (a little human unevenness), and the string render it
    // needs: plain notes share one render per pitch, ornamented ones get their own.
    struct Placed {
        double seconds;
        double gain;
        std::size_t render;
    };
    struct RenderJob {
        int midi;
        Ornament ornament;
        std::uint64_t seed;
    };
    std::vector<Placed> placed;
    std::vector<RenderJob> jobs;
    std::map<int, std::size_t> plainJob;
    auto schedule = [&](const std::vector<NoteEvent>& events, double level) {
        for (const NoteEvent& e : events) {
            const double jitter = (rng.NextDouble() - 0.5) * 0.016;
            const double gain = level * e.velocity * (0.92 + 0.16 * rng.NextDouble());
            std::size_t render;
            if (e.ornament == Ornament::None) {
                auto it = plainJob.find(e.midi);
                if (it == plainJob.end()) {
                    it = plainJob.emplace(e.midi, jobs.size()).first;
                    jobs.push_back(
                        {e.midi, e.ornament, seed_ + static_cast<std::uint64_t>(e.midi)});
                }
                render = it->second;
            } else {
                render = jobs.size();
                jobs.push_back(
                    {e.midi, e.ornament, seed_ + 1000 + static_cast<std::uint64_t>(e.beat * 4)});
            }
            placed.push_back({e.beat * beatSeconds + jitter, gain, render});
        }
    };
    schedule(Melody(), 1.0);
    schedule(Accompaniment(), 0.8);

    const PluckedString string(sampleRate_);
    std::vector<std::vector<float>> renders(jobs.size());
    ParallelJobs(static_cast<int>(jobs.size()), [&](int i) {
        renders[i] = RenderNote(string, sampleRate_, jobs[i].midi, jobs[i].ornament, jobs[i].seed);
    });

    // Mixed in stretches side by side; within each sample the notes add in a fixed order.
    std::vector<float> mix(loop);
    const long long total = static_cast<long long>(loop);
    constexpr int kStretches = 16;
    ParallelJobs(kStretches, [&](int stretch) {
        const std::size_t from = loop * stretch / kStretches,
                          to = loop * (stretch + 1) / kStretches;
        std::fill(mix.begin() + from, mix.begin() + to, 0.f);
        for (const Placed& p : placed) {
            const std::vector<float>& note = renders[p.render];
            const float g = static_cast<float>(p.gain);
            const std::size_t start =
                static_cast<std::size_t>(((std::llround(p.seconds * fs) % total) + total) % total);
            // Whatever rings past the end of the loop wraps round to its start: the note
            // covers [start, start + size) and, past the end, [0, start + size - loop).
            for (const std::size_t offset : {std::size_t{0}, loop}) {
                const std::size_t noteFrom = start, noteTo = start + note.size();
                const std::size_t a = std::max(from + offset, noteFrom),
                                  b = std::min(to + offset, noteTo);
                for (std::size_t i = a; i < b; ++i)
                    mix[i - offset] += note[i - noteFrom] * g;
            }
        }
    });

    // The room, in segments: each segment's reverb first runs over the few seconds before it
    // (round the loop), so it rings exactly as it would have on arriving there; what it
    // remembers from earlier has died away by a factor of millions. The end of the loop thus
    // carries into its start, and the segments can be worked on side by side. The reverb is
    // dark and diffuse, so it runs at half the sample rate (pairs averaged going in, linear
    // interpolation coming out).
    constexpr int kSegments = 4;
    const std::size_t half = loop / 2;  // the loop length is even: 40 s at 44.1 kHz
    const std::size_t warmUp = std::min(half, static_cast<std::size_t>(2.5 * fs / 2));
    std::vector<float> wet(half);
    ParallelJobs(kSegments, [&](int segment) {
        const std::size_t from = half * segment / kSegments, to = half * (segment + 1) / kSegments;
        Reverb room(sampleRate_ / 2, 0.8f, 0.4f);
        std::size_t m = (from + half - warmUp) % half;
        for (std::size_t i = 0; i < warmUp + (to - from); ++i, m = m + 1 == half ? 0 : m + 1) {
            const float value = room.Process(0.5f * (mix[2 * m] + mix[2 * m + 1]));
            if (i >= warmUp) wet[m] = value;
        }
    });
    std::vector<float>& out = mix;
    for (std::size_t m = 0; m < half; ++m) {
        const float a = wet[m], b = wet[m + 1 == half ? 0 : m + 1];
        out[2 * m] = 0.82f * mix[2 * m] + 0.3f * a;
        out[2 * m + 1] = 0.82f * mix[2 * m + 1] + 0.15f * (a + b);
    }

    std::vector<float> loudest(kStretches, 0.f);
    ParallelJobs(kStretches, [&](int stretch) {
        const std::size_t from = loop * stretch / kStretches,
                          to = loop * (stretch + 1) / kStretches;
        for (std::size_t n = from; n < to; ++n)
            loudest[stretch] = std::max(loudest[stretch], std::fabs(out[n]));
    });
    const float peak = *std::max_element(loudest.begin(), loudest.end());
    // Quiet on purpose: the music sits under the effects.
    const float scale = peak > 0 ? 0.35f * 32767.f / peak : 0.f;
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = "bgm_guzheng";
    clip->sampleRate = sampleRate_;
    clip->channels = 1;
    clip->samples.resize(loop);
    ParallelJobs(kStretches, [&](int stretch) {
        const std::size_t from = loop * stretch / kStretches,
                          to = loop * (stretch + 1) / kStretches;
        for (std::size_t n = from; n < to; ++n) {
            const float v = std::clamp(out[n] * scale, -32767.f, 32767.f);
            clip->samples[n] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
        }
    });
    return clip;
}

}  // namespace game::art
