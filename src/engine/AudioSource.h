#pragma once

#include "engine/Component.h"

namespace engine {

struct AudioClip;

// A sound channel on a scene object, played through AudioBackend::Current(). Its own clip is
// started by Play (looping or once); PlayOneShot adds overlapping effects. A disabled or
// inactive source plays nothing: disabling it stops its sounds, enabling it again starts the
// clip when playOnAwake is set. Clips are not owned and must outlive their playback.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(const AudioClip* clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; applies to the sounds playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool mute() const { return mute_; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);

    // The own clip is sounding (one-shots do not count).
    bool isPlaying() const;

    // Starts the clip from the beginning (again, when it is playing).
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at volume × volumeScale over whatever this source plays.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* caller) const;
    float AudibleVolume() const { return mute_ ? 0.f : volume_; }

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool started_ = false;  // Play ran and no Stop since
    bool paused_ = false;
    bool usedBackend_ = false;
};

}  // namespace engine
