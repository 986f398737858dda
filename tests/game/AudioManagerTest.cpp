/*
 * Runs the audio manager against a recording backend, so playback, volume and one-shot clips can
 * be checked without sound. The fixture's Build wires two channels and two clips while the object
 * is inactive, then activates it and steps once, which starts the music. Tests then set volumes,
 * fade or play effects and read the outcome from the sources or from the backend's records. Stored
 * preferences have to be written before the manager is created, because it takes its starting
 * volume from them. Two tests skip Build and add the manager to an active object, to see its
 * creation step alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Prefs.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/SceneObject.h"
#include "support/TestWorld.h"
#include "ui/AudioManager.h"

using namespace game;
using Action = engine::RecordingAudioBackend::Action;

namespace {

engine::AudioClip Clip(const char* name) {
    engine::AudioClip clip;
    clip.name = name;
    return clip;
}

struct AudioManagerTest : ::testing::Test {
    TestWorld world;
    // The manager is given the addresses of these clips, so they are fixture members rather than
    // locals of Build.
    engine::AudioClip music = Clip("music");
    engine::AudioClip click = Clip("click");
    AudioManager* audio = nullptr;

    // Two channels on the object, configured before the manager's creation step.
    void Build() {
        engine::SceneObject* object = world.World().CreateObject("Audio");
        // Kept inactive while components are added, so the creation step finds the channels and
        // clips already set. On an active object the manager would look for or add channels itself
        // and log warnings, as the last test shows.
        object->SetActive(false);
        auto* bgm = object->AddComponent<engine::AudioSource>();
        auto* sfx = object->AddComponent<engine::AudioSource>();
        audio = object->AddComponent<AudioManager>();
        audio->bgmSource = bgm;
        audio->sfxSource = sfx;
        audio->backgroundMusic = &music;
        audio->buttonClickSFX = &click;
        object->SetActive(true);
        world.Step(0);  // first active: the music starts
    }
    engine::AudioSource& Music() { return *audio->bgmSource; }
};

TEST_F(AudioManagerTest, MusicStartsLoopingAtTheStoredVolume) {
    engine::Prefs::SetFloat("MusicVolume", 0.6f);
    Build();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    const auto plays = world.Audio().RecordsOf(Action::Play, Music());
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, &music);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(audio->GetOriginalBgmVolume(), 0.6f);
}

TEST_F(AudioManagerTest, MusicMadeAfterStartUpPlaysWhenHandedOver) {
    engine::AudioClip later = Clip("later");
    // Build passes the address of music, so this only gives the start-up clip other contents. The
    // pointer checks below can then tell it from the clip handed over later.
    music = Clip("unused");
    Build();
    audio->SetBGMVolume(0.4f);
    // Stopped first, so that playing afterwards can only come from the new clip being handed over.
    audio->StopBGM();
    audio->SetBackgroundMusic(&later);
    EXPECT_EQ(audio->backgroundMusic, &later);
    EXPECT_EQ(Music().clip(), &later);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    EXPECT_FLOAT_EQ(Music().volume(), 0.4f);
}

TEST_F(AudioManagerTest, VolumeZeroStopsTheMusicAndHalfRestartsIt) {
    Build();
    audio->SetBGMVolume(0);
    EXPECT_FALSE(Music().isPlaying());
    audio->SetBGMVolume(0.5f);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
    // The backend must have been told the new volume as well; a value held only by the source
    // would not be heard.
    EXPECT_FLOAT_EQ(world.Audio().LastVolume(Music()), 0.5f);
}

TEST_F(AudioManagerTest, AStoredMusicVolumeIsReadWithinZeroToOne) {
    const struct {
        engine::PrefValue stored;
        float expected;
    } cases[] = {
        {std::numeric_limits<float>::infinity(), 0.8f},  // not a number to use: the default
        {std::string("loud"), 0.8f},
        {-1.f, 0.f},  // a number outside the range: clamped
        {1.7f, 1.f},
    };
    for (const auto& c : cases) {
        // Each case has its own world, so a log line from an earlier case cannot satisfy the check
        // below.
        TestWorld fresh;
        // get_if gives null for the type not held, so just one of these two branches stores a
        // value.
        if (const float* f = std::get_if<float>(&c.stored))
            engine::Prefs::SetFloat("MusicVolume", *f);
        if (const auto* text = std::get_if<std::string>(&c.stored))
            engine::Prefs::SetString("MusicVolume", *text);
        engine::SceneObject* object = fresh.World().CreateObject("Audio");
        AudioManager* manager = object->AddComponent<AudioManager>();
        EXPECT_FLOAT_EQ(manager->GetOriginalBgmVolume(), c.expected);
        EXPECT_TRUE(fresh.Log().Contains("\"MusicVolume\""));
    }
}

TEST_F(AudioManagerTest, VolumesAreClamped) {
    Build();
    audio->SetBGMVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->GetOriginalBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
    audio->SetSFXVolume(-3);
    EXPECT_FLOAT_EQ(audio->sfxSource->volume(), 0.0f);
}

TEST_F(AudioManagerTest, FadeIsHalfwayAfterHalfTheTimeAndStopsTheMusicAtZero) {
    Build();
    // The figures below start from this default volume.
    ASSERT_FLOAT_EQ(Music().volume(), 0.8f);
    audio->FadeBgmVolume(0, 2);
    // Fading 0.8 to 0 over 2 s leaves 0.4 after 1 s. One 0.1 s frame is worth 0.04, which is where
    // the tolerance comes from.
    world.Advance(1.0, 0.1f);
    EXPECT_NEAR(Music().volume(), 0.4f, 0.041f);  // within one frame of the halfway point
    EXPECT_TRUE(Music().isPlaying());
    // 2.2 s have now passed, two frames beyond the end of the fade.
    world.Advance(1.2, 0.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(audio->IsFading());
    // The chosen volume is not the faded one.
    EXPECT_FLOAT_EQ(audio->GetOriginalBgmVolume(), 0.8f);
}

TEST_F(AudioManagerTest, SettingTheVolumeStopsARunningFade) {
    Build();
    audio->FadeBgmVolume(0, 2);
    world.Advance(0.5, 0.1f);
    audio->SetBGMVolume(0.9f);
    EXPECT_FALSE(audio->IsFading());
    // 2.5 s after the fade began, so a fade still running would have reached zero by now.
    world.Advance(2.0, 0.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.9f);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerTest, EffectsPlayOneShotUnlessSilentOrMissing) {
    Build();
    audio->PlayButtonClickSFX();
    audio->PlaySFX(nullptr);
    EXPECT_EQ(world.Audio().OneShotClips(), std::vector<const engine::AudioClip*>{&click});
    audio->SetSFXVolume(0);
    audio->PlayButtonClickSFX();
    EXPECT_EQ(world.Audio().OneShotClips().size(), 1u);
    EXPECT_TRUE(Music().isPlaying());  // the music is unaffected
}

TEST_F(AudioManagerTest, MissingChannelsAreFoundOrAddedWithWarnings) {
    engine::SceneObject* object = world.World().CreateObject("Audio");
    // A lone source becomes the music channel, and a separate one is added for effects so that the
    // two volumes stay independent.
    auto* only = object->AddComponent<engine::AudioSource>();
    audio = object->AddComponent<AudioManager>();
    EXPECT_EQ(audio->bgmSource, only);
    ASSERT_NE(audio->sfxSource, nullptr);
    EXPECT_NE(audio->sfxSource, only);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "BGM Source not assigned."));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "SFX Source not assigned."));
}

}  // namespace
