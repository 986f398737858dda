#pragma once

namespace engine {

struct AudioClip;
class AudioSource;

// Where AudioSources send their sounds. Sources are identified by address; a backend never
// dereferences a source after the call it was passed to. Main thread only.
//
// Each source has its own clip (started by Play, looping or not, restarted by another Play) and
// any number of one-shots that overlap it and each other. Volumes are 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend();

    // Starts the source's own clip from the beginning, replacing what it played before.
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume,
                      bool loop) = 0;
    // One more sound of the source at volume × volumeScale, overlapping the others.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                             float volumeScale) = 0;
    // Stops everything the source plays: its clip and its one-shots.
    virtual void Stop(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Resume(const AudioSource& source) = 0;
    // The source's volume changed; sounds still playing follow it (one-shots keep their scale).
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    // Whether the source's own clip is sounding: started, not paused, stopped or finished.
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // The source is going away: stop it and forget everything about it.
    virtual void Release(const AudioSource& source) = 0;

    // The backend every source uses; a silent one until another is installed.
    static AudioBackend& Current();
    // Installs a backend (nullptr: the silent one) and returns the previous one, or nullptr when
    // that was the silent one. A backend being destroyed uninstalls itself.
    static AudioBackend* SetCurrent(AudioBackend* backend);
};

}  // namespace engine
