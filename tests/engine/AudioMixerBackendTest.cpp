/*
 * Plays generated clips through AudioSource components on the SDL mixer backend, once with a
 * working device and once without. The backend must be made current before the sources play, and
 * it must outlive the world whose sources use it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/sdl/MixerAudioBackend.h"

using namespace engine;
using platform::MixerAudioBackend;

namespace {

// Builds a sawtooth that climbs from -10000 to 9800 in steps of 200, within the range of a 16-bit
// sample. Samples are counted over all channels, so one second of stereo at 44100 makes 88200.
AudioClip Tone(const char* name, int rate, int channels, int frames) {
    AudioClip clip{name, rate, channels, {}};
    for (int i = 0; i < frames * channels; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>((i % 100) * 200 - 10000));
    }
    return clip;
}

// SDL's dummy driver mixes without a sound card, so this runs headless.
class AudioMixerBackendTest : public ::testing::Test {
protected:
    // Runs before each test and overwrites the variable, which also undoes the driver name set by
    // the test without audio.
    AudioMixerBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Sources are given the addresses of these clips; as fixture members they outlive the worlds
    // in the test bodies.
    AudioClip music = Tone("music", 44100, 2, 44100);
    AudioClip click = Tone("click", 22050, 1, 2205);
};

TEST_F(AudioMixerBackendTest, PlaysLoopingMusicAndOverlappingEffectsThroughSources) {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.HasDevice());
    AudioBackend::SetCurrent(&mixer);
    {
        World world;
        auto* bgm = world.CreateObject("BGM")->AddComponent<AudioSource>();
        auto* sfx = world.CreateObject("SFX")->AddComponent<AudioSource>();
        bgm->SetClip(&music);
        bgm->SetLoop(true);
        bgm->SetVolume(0.5f);
        bgm->Play();
        EXPECT_TRUE(bgm->isPlaying());

        // More effects than channels: the oldest give way, the music keeps its channel.
        for (int i = 0; i < MixerAudioBackend::EFFECT_CHANNELS + 5; ++i)
            sfx->PlayOneShot(&click);
        EXPECT_TRUE(bgm->isPlaying());
        // One-shot effects don't count as the source playing.
        EXPECT_FALSE(sfx->isPlaying());
        // Converted once per clip, whatever the number of plays.
        EXPECT_EQ(mixer.CachedClipCount(), 2u);

        bgm->Pause();
        EXPECT_FALSE(bgm->isPlaying());
        bgm->UnPause();
        EXPECT_TRUE(bgm->isPlaying());
        bgm->SetVolume(0.f);
        bgm->Play();
        EXPECT_EQ(mixer.CachedClipCount(), 2u);
        bgm->Stop();
        EXPECT_FALSE(bgm->isPlaying());
        // Leaves the music playing, so the world is torn down with a source still in use.
        bgm->Play();
    }
    // The world's sources were released when it went; the mixer then closes with no source left.
}

TEST_F(AudioMixerBackendTest, WithoutAudioItStaysSilentAfterOneWarning) {
    // Must come before the mixer is built, as must the capture, to catch a warning from its
    // constructor.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    MixerAudioBackend mixer;
    EXPECT_FALSE(mixer.HasDevice());
    AudioBackend::SetCurrent(&mixer);
    // Declared after the mixer and so destroyed before it.
    World world;
    auto* bgm = world.CreateObject("BGM")->AddComponent<AudioSource>();
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->Play();
    bgm->PlayOneShot(&click);
    bgm->SetVolume(0.3f);
    EXPECT_FALSE(bgm->isPlaying());
    // Without a device no clip is converted, and the calls above add no further warning.
    EXPECT_EQ(mixer.CachedClipCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MixerAudioBackend]"));
}

}  // namespace
