#include "art/SoundEffects.h"

#include <cmath>

#include "art/SoundBuffer.h"

namespace game::art {
namespace {

// Equal-tempered pitch of a MIDI note number.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A quick rise then an exponential fall, for noise bursts.
auto Burst(double rise, double fall) {
    return [rise, fall](double t) { return t < rise ? t / rise : std::exp(-(t - rise) / fall); };
}

// The knock of a stone on a wooden board: a bright click over a few short wood modes.
void Knock(SoundBuffer& b, double start, double gain, double pitch, std::uint64_t seed) {
    b.AddNoise(start, 0.012, 5200 * pitch, 3000 * pitch, 0.9, 0.9 * gain, Burst(0.0004, 0.0025),
               seed);
    struct Mode {
        double frequency, amplitude, decay;
    };
    static constexpr Mode modes[] = {{310, 0.55, 0.045},
                                     {742, 0.45, 0.03},
                                     {1580, 0.5, 0.02},
                                     {2870, 0.35, 0.012},
                                     {4230, 0.2, 0.007}};
    for (const Mode& m : modes)
        b.AddPartial(start, m.frequency * pitch, m.amplitude * gain, 0.0006, m.decay);
}

}  // namespace

std::unique_ptr<engine::AudioClip> SoundEffects::ButtonClick() const {
    SoundBuffer b(0.09, sampleRate_);
    b.AddNoise(0, 0.006, 3800, 3000, 1.2, 0.5, Burst(0.0003, 0.0012), seed_ + 1);
    b.AddPartial(0, 1760, 0.6, 0.0005, 0.011);
    b.AddPartial(0, 880, 0.35, 0.0008, 0.02);
    return b.ToClip("sfx_button_click", 0.45, 0.001, 0.02);
}

std::unique_ptr<engine::AudioClip> SoundEffects::PlaceStone() const {
    SoundBuffer b(0.28, sampleRate_);
    Knock(b, 0.0, 1.0, 1.0, seed_ + 2);
    return b.ToClip("sfx_place_stone", 0.8, 0.0005, 0.05);
}

std::unique_ptr<engine::AudioClip> SoundEffects::MoveStone() const {
    SoundBuffer b(0.42, sampleRate_);
    // The slide: soft noise swelling and fading, low in the mix.
    b.AddNoise(
        0, 0.2, 900, 1500, 0.8, 0.22,
        [](double t) { return std::sin(3.14159265 * std::min(t / 0.2, 1.0)); }, seed_ + 3);
    Knock(b, 0.17, 0.75, 1.08, seed_ + 4);
    return b.ToClip("sfx_move_stone", 0.7, 0.003, 0.05);
}

std::unique_ptr<engine::AudioClip> SoundEffects::RewardTrigger() const {
    SoundBuffer b(0.8, sampleRate_);
    b.AddBell(0, Note(88), 0.6, 0.28);
    b.AddBell(0.045, Note(95), 0.35, 0.22);
    return b.ToClip("sfx_reward_trigger", 0.6, 0.001, 0.08);
}

std::unique_ptr<engine::AudioClip> SoundEffects::RemoveStone() const {
    SoundBuffer b(0.38, sampleRate_);
    b.AddNoise(
        0, 0.3, 3200, 500, 1.1, 0.5,
        [](double t) {
            return std::sin(3.14159265 * std::min(t / 0.3, 1.0)) * (1 - t / 0.3 * 0.5);
        },
        seed_ + 5);
    b.AddGlide(0.0, 0.06, 720, 260, 0.7, 0.05);
    return b.ToClip("sfx_remove_stone", 0.65, 0.002, 0.06);
}

std::unique_ptr<engine::AudioClip> SoundEffects::GameWin() const {
    SoundBuffer b(2.4, sampleRate_);
    // G4 C5 E5 G5, then the C major chord held, plucked with bells above.
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        b.AddPluck(i * 0.12, Note(run[i]), 0.55, 0.8, 0.9, seed_ + 10 + i);
        b.AddBell(i * 0.12, Note(run[i] + 12), 0.12, 0.25);
    }
    const int chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        b.AddPluck(0.5 + i * 0.018, Note(chord[i]), 0.45, 0.75, 1.8, seed_ + 20 + i);
        // A soft sustained organ under the chord (sheng-like: a few harmonics, slow attack).
        for (int h = 1; h <= 3; ++h)
            b.AddPartial(0.5, Note(chord[i]) * h, 0.07 / h, 0.12, 0.7);
    }
    b.AddBell(0.5, Note(96), 0.2, 0.6);
    return b.ToClip("sfx_game_win", 0.72, 0.002, 0.3);
}

std::unique_ptr<engine::AudioClip> SoundEffects::GameLose() const {
    SoundBuffer b(2.6, sampleRate_);
    // E5 D5 C5 A4, unhurried and soft, over a low A.
    const int phrase[] = {76, 74, 72, 69};
    const double at[] = {0, 0.32, 0.64, 1.0};
    for (int i = 0; i < 4; ++i)
        b.AddPluck(at[i], Note(phrase[i]), 0.5, 0.4, i == 3 ? 1.6 : 0.8, seed_ + 30 + i);
    for (int h = 1; h <= 3; ++h)
        b.AddPartial(0.95, Note(57) * h, 0.12 / h, 0.25, 0.8);
    return b.ToClip("sfx_game_lose", 0.55, 0.002, 0.35);
}

std::unique_ptr<engine::AudioClip> SoundEffects::Form2x2() const {
    SoundBuffer b(0.95, sampleRate_);
    b.AddBell(0, Note(79), 0.55, 0.3);
    b.AddBell(0.12, Note(84), 0.6, 0.35);
    return b.ToClip("sfx_form_2x2", 0.6, 0.001, 0.1);
}

std::unique_ptr<engine::AudioClip> SoundEffects::FormSixLine() const {
    SoundBuffer b(1.4, sampleRate_);
    // C5 D5 E5 G5 A5 C6: the pentatonic climb, one for each stone of the line.
    const int run[] = {72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 6; ++i) {
        b.AddBell(i * 0.07, Note(run[i]), 0.4 + 0.04 * i, i == 5 ? 0.4 : 0.18);
        b.AddPluck(i * 0.07, Note(run[i]), 0.25, 0.7, 0.5, seed_ + 40 + i);
    }
    return b.ToClip("sfx_form_six_line", 0.65, 0.001, 0.15);
}

std::unique_ptr<engine::AudioClip> SoundEffects::TransitionPhase() const {
    SoundBuffer b(3.0, sampleRate_);
    // A gong: inharmonic low partials in slightly beating pairs, swelling in then dying away.
    struct Partial {
        double ratio, gain, decay;
    };
    static constexpr Partial partials[] = {
        {1.0, 1.0, 1.2},  {1.006, 0.6, 1.1},  {1.47, 0.5, 0.9},   {2.09, 0.4, 0.7},
        {2.56, 0.3, 0.6}, {3.24, 0.22, 0.45}, {4.12, 0.14, 0.35}, {5.3, 0.08, 0.25}};
    const double base = 98;
    for (const Partial& p : partials)
        b.AddPartial(0, base * p.ratio, p.gain, 0.35, p.decay);
    b.AddNoise(
        0, 1.2, 1800, 900, 0.7, 0.06,
        [](double t) { return t < 0.3 ? t / 0.3 : std::exp(-(t - 0.3) / 0.4); }, seed_ + 50);
    return b.ToClip("sfx_transition_phase", 0.6, 0.01, 0.4);
}

std::unique_ptr<engine::AudioClip> SoundEffects::Break2x2() const {
    SoundBuffer b(0.75, sampleRate_);
    b.AddBell(0, Note(84), 0.5, 0.2);
    b.AddBell(0.11, Note(79), 0.5, 0.25);
    return b.ToClip("sfx_2x2_break", 0.5, 0.001, 0.1);
}

std::unique_ptr<engine::AudioClip> SoundEffects::BreakSixLine() const {
    SoundBuffer b(0.95, sampleRate_);
    const int run[] = {81, 79, 76, 74};
    for (int i = 0; i < 4; ++i)
        b.AddBell(i * 0.08, Note(run[i]), 0.45, i == 3 ? 0.28 : 0.14);
    return b.ToClip("sfx_six_line_break", 0.55, 0.001, 0.12);
}

}  // namespace game::art
