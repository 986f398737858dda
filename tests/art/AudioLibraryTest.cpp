/*
 * Measures the samples of the clips in an AudioLibrary: their length, their peak, the silence at
 * the ends of the effects, the seam of the looping music and whether a seed repeats its sounds.
 * The tests look clips up by name in one shared library, and only the seed test builds others to
 * compare with it. The last test encodes a clip with WaveFile and reads header fields and one
 * sample back from the bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/AudioLibrary.h"
#include "art/WaveFile.h"

namespace {

using game::art::AudioLibrary;

const AudioLibrary& Audio() {
    // Built at the first call and then shared, so the clips are not made anew for each test.
    static const AudioLibrary audio;
    return audio;
}

const char* const kEffects[] = {"sfx_button_click",     "sfx_place_stone",  "sfx_move_stone",
                                "sfx_reward_trigger",   "sfx_remove_stone", "sfx_game_win",
                                "sfx_game_lose",        "sfx_form_2x2",     "sfx_form_six_line",
                                "sfx_transition_phase", "sfx_2x2_break",    "sfx_six_line_break"};
const char* const kMusic = "bgm_guzheng";

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    // Widening to int lets the lowest 16-bit sample, -32768, give 32768; an empty clip gives 0.
    for (std::int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(AudioLibrary, EffectsAreShortCleanAndBelowFullScale) {
    for (const char* name : kEffects) {
        const engine::AudioClip* clip = Audio().Find(name);
        // The checks below dereference the clip, so a missing one has to end the test here.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->LengthSeconds(), 0.05) << name;
        EXPECT_LT(clip->LengthSeconds(), 3.5) << name;
        const int peak = Peak(*clip);
        EXPECT_LT(peak, 32000) << name << " clips";
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        // Starts and ends at silence, so no click at either end.
        EXPECT_EQ(clip->samples.front(), 0) << name;
        EXPECT_EQ(clip->samples.back(), 0) << name;
        // With a peak of 10000, the samples next to the silent ends must stay under 200, so the
        // sound fades instead of jumping.
        EXPECT_LT(std::abs(static_cast<int>(clip->samples[1])), peak / 50) << name;
        EXPECT_LT(std::abs(static_cast<int>(clip->samples[clip->samples.size() - 2])), peak / 50)
            << name;
    }
    EXPECT_EQ(Audio().Find("no_such_clip"), nullptr);
}

TEST(AudioLibrary, MusicLoopsWithoutASeamAndStaysQuiet) {
    const engine::AudioClip* music = Audio().Find(kMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->LengthSeconds(), 30.0);
    EXPECT_LE(music->LengthSeconds(), 60.0);
    const auto& s = music->samples;
    const int peak = Peak(*music);
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 16000) << "the music sits under the effects";
    // The jump from the last sample back to the first is no bigger than the steps inside.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th percentile at its index without a full sort. A few plucked attacks may step
    // further, and the seam is not measured against those.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), p99);
    // Nor is the loop silent at the seam: the music runs through it.
    int nearSeam = 0;
    // 2205 samples are 50 ms at 44100 Hz. The subtraction is unsigned, so the clip must hold at
    // least that many.
    for (std::size_t i = s.size() - 2205; i < s.size(); ++i)
        nearSeam = std::max(nearSeam, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(nearSeam, peak / 20);
}

TEST(AudioLibrary, SameSeedGivesTheSameSounds) {
    const AudioLibrary again;
    ASSERT_EQ(again.Clips().size(), Audio().Clips().size());
    for (const auto& clip : again.Clips())
        EXPECT_TRUE(clip->samples == Audio().Find(clip->name)->samples) << clip->name;
    const AudioLibrary other(AudioLibrary::kDefaultSeed + 1);
    EXPECT_FALSE(other.Find(kMusic)->samples == Audio().Find(kMusic)->samples);
}

TEST(WaveFile, WritesAPlayableHeaderAndTheSamples) {
    const engine::AudioClip& clip = *Audio().Find("sfx_place_stone");
    const auto bytes = game::art::WaveFile::Encode(clip);
    ASSERT_EQ(bytes.size(), 44 + clip.samples.size() * 2);
    // Reads four bytes, lowest first. The top byte is made unsigned before the shift, as 128 << 24
    // would not fit an int.
    auto u32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), clip.samples.size() * 2);
    // A third of the way in, the sample is away from the silent ends, where zeros would match too
    // easily.
    const std::size_t mid = clip.samples.size() / 3;
    EXPECT_EQ(static_cast<std::int16_t>(bytes[44 + 2 * mid] | bytes[45 + 2 * mid] << 8),
              clip.samples[mid]);
}

}  // namespace
