#pragma once

#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// A backend for tests: plays nothing and records every call. A source's own clip counts as
// playing from Play until Stop, Pause or Release; a clip that does not loop also ends when the
// test calls FinishPlayback (the recorder has no clock).
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Action { Play, PlayOneShot, Stop, Pause, Resume, SetVolume, Release };

    struct Record {
        Action action;
        const AudioSource* source;  // identity only; may be gone by now
        std::string sourceName;     // the source's object at the time of the call
        const AudioClip* clip;      // Play and PlayOneShot only
        float volume;               // Play, SetVolume: the source's; PlayOneShot: volume × scale
        bool loop;                  // Play only
    };

    void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                     float volumeScale) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Release(const AudioSource& source) override;

    const std::vector<Record>& Records() const { return records_; }
    std::vector<Record> RecordsOf(Action action) const;
    std::vector<Record> RecordsOf(Action action, const AudioSource& source) const;
    // The clips played one-shot, in order.
    std::vector<const AudioClip*> OneShotClips() const;
    // The last volume the source was given (Play or SetVolume); -1 when none.
    float LastVolume(const AudioSource& source) const;
    // The source's clip reached its end (ignored for a looping clip).
    void FinishPlayback(const AudioSource& source);
    // Forgets the records; what is playing stays playing.
    void Clear() { records_.clear(); }

private:
    struct Playing {
        const AudioSource* source;
        bool loop;
        bool paused;
    };

    void Add(Action action, const AudioSource& source, const AudioClip* clip = nullptr,
             float volume = 0.f, bool loop = false);
    Playing* Find(const AudioSource& source);
    const Playing* Find(const AudioSource& source) const;
    void Forget(const AudioSource& source);

    std::vector<Record> records_;
    std::vector<Playing> playing_;
};

}  // namespace engine
