/*
 * Drives audio sources through clip, loop, volume, mute, pause and enable changes, and compares
 * each source's own state with what a recording backend logged. The backend is reached through one
 * current pointer shared by the whole process, so the fixture swaps its own in before a test makes
 * a source and puts the former one back afterwards. Sources live on objects of the fixture's
 * world, which advances only when a test tells it to.
 */
#include <gtest/gtest.h>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

using namespace engine;
using Action = RecordingAudioBackend::Action;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // SetCurrent hands back the backend it replaces, and that pointer is kept for the destructor.
    // Members are built before this body runs, so backend already exists when its address is
    // taken.
    AudioSourceTest() { previous_ = AudioBackend::SetCurrent(&backend); }
    // This body runs before the members are destroyed, so the world is torn down with the former
    // backend current again.
    ~AudioSourceTest() override { AudioBackend::SetCurrent(previous_); }

    AudioSource* MakeSource(const char* name, bool playOnAwake = false) {
        auto* source = world.CreateObject(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        return source;
    }

    // Sources keep plain pointers to the clips. Clips and backend are declared ahead of world so
    // that they are destroyed after it.
    AudioClip music{"music", 44100, 2, std::vector<std::int16_t>(200, 1)};
    AudioClip click{"click", 22050, 1, std::vector<std::int16_t>(50, 2)};
    AudioClip place{"place", 22050, 1, std::vector<std::int16_t>(50, 3)};
    RecordingAudioBackend backend;
    World world;

private:
    AudioBackend* previous_ = nullptr;
};

TEST_F(AudioSourceTest, LoopingMusicIsRecordedAndPlaysUntilStopped) {
    AudioSource* bgm = MakeSource("BGM");
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->SetVolume(0.8f);
    EXPECT_FALSE(bgm->isPlaying());

    bgm->Play();
    // Two hundred samples at 44100 Hz last only milliseconds, so five seconds is far beyond one
    // pass of the clip, and only looping keeps it playing.
    world.Advance(5.0);
    EXPECT_TRUE(bgm->isPlaying());
    const auto plays = backend.RecordsOf(Action::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, bgm);
    EXPECT_EQ(plays[0].sourceName, "BGM");
    EXPECT_EQ(plays[0].clip, &music);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_TRUE(plays[0].loop);

    bgm->Stop();
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(backend.RecordsOf(Action::Stop, *bgm).size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirScale) {
    AudioSource* bgm = MakeSource("BGM");
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->Play();
    AudioSource* sfx = MakeSource("SFX");
    sfx->SetVolume(0.5f);

    sfx->PlayOneShot(&click);
    sfx->PlayOneShot(&place, 0.5f);
    sfx->PlayOneShot(&click);
    // A null clip is ignored without a record, so three shots are expected below, not four.
    sfx->PlayOneShot(nullptr);

    EXPECT_EQ(backend.OneShotClips(), (std::vector<const AudioClip*>{&click, &place, &click}));
    const auto shots = backend.RecordsOf(Action::PlayOneShot);
    // The first shot leaves the scale out and sounds at the source volume, 0.5; the second gets
    // 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.25f);
    EXPECT_EQ(shots[1].source, sfx);
    // One-shots are not the source's own clip, and leave the music alone.
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(sfx->clip(), nullptr);
    EXPECT_TRUE(bgm->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWithoutStopping) {
    AudioSource* bgm = MakeSource("BGM");
    bgm->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(backend.LastVolume(*bgm), 0.3f);  // recorded before anything plays too
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->Play();

    // Values outside 0 to 1 are held to the nearer end, in the getter and in what the backend
    // receives: 1.7 becomes 1, and -0.2 becomes 0.
    bgm->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(bgm->volume(), 1.f);
    EXPECT_FLOAT_EQ(backend.LastVolume(*bgm), 1.f);
    bgm->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.f);
    bgm->SetVolume(0.4f);

    // Muting sends 0 to the backend but leaves the stored 0.4 alone, so unmuting can send 0.4
    // again without another SetVolume.
    bgm->SetMute(true);
    EXPECT_FLOAT_EQ(backend.LastVolume(*bgm), 0.f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.4f);
    EXPECT_TRUE(bgm->isPlaying());
    bgm->SetMute(false);
    EXPECT_FLOAT_EQ(backend.LastVolume(*bgm), 0.4f);
}

TEST_F(AudioSourceTest, DisabledSourcesAreSilentAndEnablingHonoursPlayOnAwake) {
    AudioSource* bgm = MakeSource("BGM", /*playOnAwake=*/true);
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->Play();

    bgm->SetEnabled(false);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(backend.RecordsOf(Action::Stop).size(), 1u);

    LogCapture log;
    // Both calls are refused while the source is disabled: they add no backend record and account
    // for the two warnings. The single Play record is the one from before.
    bgm->Play();
    bgm->PlayOneShot(&click);
    EXPECT_EQ(backend.RecordsOf(Action::Play).size(), 1u);
    EXPECT_TRUE(backend.OneShotClips().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // playOnAwake is still true here, so enabling starts the clip by itself and adds the second
    // Play record.
    bgm->SetEnabled(true);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(backend.RecordsOf(Action::Play).size(), 2u);

    // Deactivating the object stops it too; without playOnAwake it stays silent afterwards.
    bgm->SetPlayOnAwake(false);
    bgm->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(bgm->isPlaying());
    bgm->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(backend.RecordsOf(Action::Play).size(), 2u);
}

TEST_F(AudioSourceTest, PauseResumeClipChangeFinishAndDestroy) {
    AudioSource* voice = MakeSource("Voice");
    voice->SetClip(&click);
    voice->Play();
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());

    // A clip that does not loop ends by itself; a looping one does not.
    backend.FinishPlayback(*voice);
    EXPECT_FALSE(voice->isPlaying());
    voice->SetLoop(true);
    voice->Play();
    backend.FinishPlayback(*voice);
    EXPECT_TRUE(voice->isPlaying());

    // Another clip stops the one playing.
    voice->SetClip(&place);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->clip(), &place);

    voice->Play();
    // Release is looked for only after a step has followed the Destroy. The record is then checked
    // by name, because voice must not be used once its object is gone.
    world.Destroy(voice->GetSceneObject());
    world.Step(0.016f);
    const auto released = backend.RecordsOf(Action::Release);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].sourceName, "Voice");
}

TEST_F(AudioSourceTest, WithoutAnInstalledBackendNothingSounds) {
    // Undoes the fixture's installation for this test. The fixture's backend still exists, so its
    // empty record list shows that nothing reached it.
    AudioBackend::SetCurrent(nullptr);
    AudioSource* bgm = MakeSource("BGM");
    bgm->SetClip(&music);
    bgm->SetLoop(true);
    bgm->Play();
    bgm->PlayOneShot(&click);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(backend.Records().empty());
}

}  // namespace
