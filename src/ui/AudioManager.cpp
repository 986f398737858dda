/*
 * Drives two audio channels, one looping for music and one for one-shot effects, with the volumes
 * read from the preference store at creation. Music starts and stops mostly through PlayBGM, which
 * compares the channel's state with what it should be, so volume changes call it afterwards. A
 * fade moves only the channel's volume, while originalBgmVolume keeps the player's own setting to
 * return to.
 */
#include "ui/AudioManager.h"

#include <algorithm>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

namespace {

// At or below this volume music counts as silent and is stopped rather than played unheard.
constexpr float MUSIC_AUDIBLE = 0.01f;
constexpr float SFX_AUDIBLE = 0.001f;

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

}  // namespace

void AudioManager::Awake() {
    // A second manager removes its whole scene object and leaves the first one in charge.
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    // The channels must be settled first, since the stored volumes are applied to them below.
    SetUpChannels();

    // The player's music volume lies in 0..1 like every volume set through SetBGMVolume.
    originalBgmVolume = engine::CheckedPrefs::GetFloat("[AudioManager]", PREFS_MUSIC_VOLUME,
                                                       DEFAULT_MUSIC_VOLUME, 0.f, 1.f);
    const float sfxVolume =
        engine::CheckedPrefs::GetFloat("[AudioManager]", PREFS_SFX_VOLUME, DEFAULT_SFX_VOLUME);

    if (bgmSource) {
        bgmSource->SetClip(backgroundMusic);
        bgmSource->SetLoop(true);
        // Start begins the music through PlayBGM instead, so a muted player hears nothing at
        // launch.
        bgmSource->SetPlayOnAwake(false);
        bgmSource->SetVolume(Clamp01(originalBgmVolume));
        bgmSource->SetEnabled(true);
    }
    if (sfxSource) {
        sfxSource->SetLoop(false);
        sfxSource->SetPlayOnAwake(false);
        sfxSource->SetVolume(Clamp01(sfxVolume));
        sfxSource->SetEnabled(true);
    }
}

void AudioManager::SetUpChannels() {
    // Listed before anything is added, so a channel created for the music below is not in this
    // list.
    std::vector<engine::AudioSource*> listed = Object().GetComponents<engine::AudioSource>();
    if (!bgmSource) {
        engine::Log::Warning("BGM Source not assigned. Attempting to find/add.");
        bgmSource = !listed.empty() ? listed[0] : Object().AddComponent<engine::AudioSource>();
    }
    if (!sfxSource) {
        engine::Log::Warning("SFX Source not assigned. Attempting to find/add.");
        // Two entries are enough: at most one of them can be the music channel, so the other is
        // free for effects.
        for (std::size_t i = 0; i < listed.size() && i < 2 && !sfxSource; ++i) {
            if (listed[i] != bgmSource) sfxSource = listed[i];
        }
        if (!sfxSource) sfxSource = Object().AddComponent<engine::AudioSource>();
    }
    if (bgmSource == sfxSource) {
        engine::Log::Error("[AudioManager] 音乐与音效使用了同一个声道");
    }
}

void AudioManager::Start() { PlayBGM(); }

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving manager.
    if (instance == this) instance = nullptr;
}

void AudioManager::SetBackgroundMusic(const engine::AudioClip* clip) {
    backgroundMusic = clip;
    if (!bgmSource) return;
    bgmSource->SetClip(clip);
    bgmSource->SetLoop(true);
    PlayBGM();
}

// Brings playback in line with the channel: starts it when it is enabled, has a clip and is
// audible, stops it when it is muted or disabled, and otherwise leaves it alone. Calling it again
// while music plays does not restart the track.
void AudioManager::PlayBGM() {
    if (!bgmSource) return;
    const bool enabled = bgmSource->Enabled();
    const bool audible = bgmSource->volume() > MUSIC_AUDIBLE;
    if (enabled && bgmSource->clip() && audible && !bgmSource->isPlaying()) {
        bgmSource->Play();
    } else if (bgmSource->isPlaying() && (!audible || !enabled)) {
        bgmSource->Stop();
    }
}

void AudioManager::StopBGM() {
    if (bgmSource) bgmSource->Stop();
}

void AudioManager::PlaySFX(const engine::AudioClip* clip) {
    // Sounds left unset in the scene arrive here as null and are skipped.
    if (!sfxSource || !clip) return;
    if (!sfxSource->GetSceneObject()->ActiveInHierarchy() || !sfxSource->Enabled()) return;
    if (sfxSource->volume() <= SFX_AUDIBLE) return;
    sfxSource->PlayOneShot(clip);
}

void AudioManager::SetBGMVolume(float volume) {
    originalBgmVolume = Clamp01(volume);
    // A fade still running would overwrite the new volume on its next frame.
    StopFade();
    if (bgmSource) bgmSource->SetVolume(originalBgmVolume);
    PlayBGM();
}

void AudioManager::SetSFXVolume(float volume) {
    if (sfxSource) sfxSource->SetVolume(Clamp01(volume));
}

void AudioManager::StopFade() {
    StopSequence(activeFadeSequence);
    activeFadeSequence = {};
}

void AudioManager::FadeBgmVolume(float targetVolume, float duration) {
    if (!bgmSource) return;
    const float target = Clamp01(targetVolume);
    // One fade at a time: two sequences would pull the same volume towards different targets.
    StopFade();
    if (duration > 0) {
        activeFadeSequence = StartSequence(FadeVolumeSequence(target, duration));
    } else {
        bgmSource->SetVolume(target);
        PlayBGM();
    }
}

engine::Sequence AudioManager::FadeVolumeSequence(float targetVolume, float duration) {
    // The fade starts from the current volume, so one that replaces another continues without a
    // jump.
    const float start = bgmSource->volume();
    float elapsed = 0;
    // Started here rather than by PlayBGM, which would refuse while a fade-in still begins at
    // silence.
    if (!bgmSource->isPlaying() && targetVolume > MUSIC_AUDIBLE && bgmSource->Enabled() &&
        bgmSource->clip()) {
        bgmSource->Play();
    }
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime;
        // Linear between start and target: from 0.8 to 0.2 over 2 seconds, 0.5 seconds in gives
        // 0.8 + 0.25 * -0.6 = 0.65.
        bgmSource->SetVolume(start + Clamp01(elapsed / duration) * (targetVolume - start));
        co_await engine::NextFrame();
    }
    bgmSource->SetVolume(targetVolume);
    activeFadeSequence = {};
    if (targetVolume <= MUSIC_AUDIBLE) bgmSource->Stop();
}

}  // namespace game
