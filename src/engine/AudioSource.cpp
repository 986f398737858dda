/*
 * Turns a component's play, pause and volume calls into calls on the current AudioBackend, with
 * the source itself as the key. The started and paused flags record what was asked for; the
 * backend knows whether the clip has run out. `usedBackend_` marks that the backend may hold
 * something for this source, which is then released in OnDestroy or, failing that, in the
 * destructor.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // Covers sources destroyed without OnDestroy (an object that was never active).
    if (usedBackend_) AudioBackend::Current().Release(*this);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    // Setting the same clip again has returned above and does not interrupt it.
    if (started_) Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    usedBackend_ = true;
    AudioBackend::Current().SetVolume(*this, AudibleVolume());
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    usedBackend_ = true;
    AudioBackend::Current().SetVolume(*this, AudibleVolume());
}

bool AudioSource::isPlaying() const {
    // `started_` stays true when a clip ends by itself, so the backend must be asked as well.
    return started_ && !paused_ && AudioBackend::Current().IsPlaying(*this);
}

bool AudioSource::CanPlay(const char* caller) const {
    if (IsActiveAndEnabled()) return true;
    const SceneObject* object = GetSceneObject();
    Log::Warning(std::string("[AudioSource.") + caller + "] cannot play a disabled audio source '" +
                 (object ? object->Name() : std::string()) + "'");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("Play")) return;
    started_ = true;
    paused_ = false;
    usedBackend_ = true;
    AudioBackend::Current().Play(*this, *clip_, AudibleVolume(), loop_);
}

void AudioSource::Stop() {
    started_ = false;
    paused_ = false;
    if (usedBackend_) AudioBackend::Current().Stop(*this);
}

void AudioSource::Pause() {
    if (!started_ || paused_) return;
    paused_ = true;
    AudioBackend::Current().Pause(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend::Current().Resume(*this);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[AudioSource.PlayOneShot] called without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    usedBackend_ = true;
    // A negative scale becomes 0; one above 1 is passed on unchanged.
    AudioBackend::Current().PlayOneShot(*this, *clip, AudibleVolume(), std::max(volumeScale, 0.f));
}

void AudioSource::OnEnable() {
    // Runs at every enabling, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    started_ = false;
    paused_ = false;
    if (usedBackend_) AudioBackend::Current().Release(*this);
    // Keeps the destructor from releasing the source a second time.
    usedBackend_ = false;
}

}  // namespace engine
