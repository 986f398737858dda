#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Plays the background music on a looping channel and the sound effects, one-shot and
// overlapping, on a second channel.
class AudioManager : public engine::Component {
public:
    static constexpr const char* PREFS_MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* PREFS_SFX_VOLUME = "SFXVolume";
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.8f;
    static constexpr float DEFAULT_SFX_VOLUME = 1.0f;

    static AudioManager* Instance() { return instance; }

    // Scene content; channels left unset are found on the object or added at creation.
    engine::AudioSource* bgmSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    const engine::AudioClip* backgroundMusic = nullptr;
    const engine::AudioClip* buttonClickSFX = nullptr;
    const engine::AudioClip* placePieceSFX = nullptr;
    const engine::AudioClip* movePieceSFX = nullptr;
    const engine::AudioClip* rewardTriggerSFX = nullptr;
    const engine::AudioClip* removePieceSFX = nullptr;
    const engine::AudioClip* gameWinSFX = nullptr;
    const engine::AudioClip* gameLoseSFX = nullptr;
    const engine::AudioClip* form2x2MatrixSFX = nullptr;
    const engine::AudioClip* formSixLineMatrixSFX = nullptr;
    const engine::AudioClip* transitionPhaseSFX = nullptr;
    const engine::AudioClip* move2x2BreakSFX = nullptr;
    const engine::AudioClip* sixLineBreakSFX = nullptr;

    void PlaySFX(const engine::AudioClip* clip);
    void PlayBGM();
    // Music made after start-up: it becomes backgroundMusic and the music channel's clip, and
    // plays as PlayBGM decides.
    void SetBackgroundMusic(const engine::AudioClip* clip);
    void StopBGM();
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    float GetOriginalBgmVolume() const { return originalBgmVolume; }
    void FadeBgmVolume(float targetVolume, float duration);

    void PlayButtonClickSFX() { PlaySFX(buttonClickSFX); }
    void PlayForm2x2MatrixSFX() { PlaySFX(form2x2MatrixSFX); }
    void PlayFormSixLineMatrixSFX() { PlaySFX(formSixLineMatrixSFX); }
    void PlayTransitionPhaseSFX() { PlaySFX(transitionPhaseSFX); }
    void PlayMove2x2BreakSFX() { PlaySFX(move2x2BreakSFX); }
    void PlaySixLineBreakSFX() { PlaySFX(sixLineBreakSFX); }
    const engine::AudioClip* loseSound() const { return gameLoseSFX; }

    bool IsFading() const { return activeFadeSequence.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUpChannels();
    void StopFade();
    engine::Sequence FadeVolumeSequence(float targetVolume, float duration);

    float originalBgmVolume = DEFAULT_MUSIC_VOLUME;
    engine::SequenceHandle activeFadeSequence;

    static AudioManager* instance;
};

}  // namespace game
