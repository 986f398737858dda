/*
 * Stands in for audio output by keeping two lists: a log of the calls made, and the sources whose
 * own clip is currently held. Calls that control playback append to the log first and then update
 * the held list, which is what IsPlaying reads. The query methods search the log, so clearing it
 * affects them but not IsPlaying. Sources are matched by address.
 */
#include "engine/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/SceneObject.h"

namespace engine {

void RecordingAudioBackend::Add(Action action, const AudioSource& source, const AudioClip* clip,
                                float volume, bool loop) {
    // The name is copied now because the source may no longer exist when the record is read.
    const SceneObject* object = source.GetSceneObject();
    records_.push_back(
        {action, &source, object ? object->Name() : std::string(), clip, volume, loop});
}

// The pointer goes into the vector, so it must not be kept across a Play, Stop or Release.
RecordingAudioBackend::Playing* RecordingAudioBackend::Find(const AudioSource& source) {
    for (Playing& p : playing_) {
        if (p.source == &source) return &p;
    }
    return nullptr;
}

const RecordingAudioBackend::Playing* RecordingAudioBackend::Find(const AudioSource& source) const {
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<RecordingAudioBackend*>(this)->Find(source);
}

void RecordingAudioBackend::Forget(const AudioSource& source) {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &source; });
}

void RecordingAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float volume,
                                 bool loop) {
    Add(Action::Play, source, &clip, volume, loop);
    // A source has at most one entry; playing again replaces it, which also ends a pause.
    if (Playing* p = Find(source)) {
        *p = {&source, loop, false};
    } else {
        playing_.push_back({&source, loop, false});
    }
}

void RecordingAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip,
                                        float volume, float volumeScale) {
    // The product is clamped, so a volume of 0.8 with a scale of 2 is recorded as 1, not 1.6. No
    // held entry is made, so one-shots never make IsPlaying true.
    Add(Action::PlayOneShot, source, &clip, std::clamp(volume * volumeScale, 0.f, 1.f));
}

void RecordingAudioBackend::Stop(const AudioSource& source) {
    Add(Action::Stop, source);
    Forget(source);
}

void RecordingAudioBackend::Pause(const AudioSource& source) {
    Add(Action::Pause, source);
    // The entry stays while paused so that Resume can find it. Pausing or resuming a source
    // without an entry is only logged.
    if (Playing* p = Find(source)) p->paused = true;
}

void RecordingAudioBackend::Resume(const AudioSource& source) {
    Add(Action::Resume, source);
    if (Playing* p = Find(source)) p->paused = false;
}

void RecordingAudioBackend::SetVolume(const AudioSource& source, float volume) {
    Add(Action::SetVolume, source, nullptr, volume);
}

bool RecordingAudioBackend::IsPlaying(const AudioSource& source) const {
    const Playing* p = Find(source);
    return p && !p->paused;
}

void RecordingAudioBackend::Release(const AudioSource& source) {
    Add(Action::Release, source);
    Forget(source);
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::RecordsOf(Action action) const {
    std::vector<Record> found;
    for (const Record& r : records_) {
        if (r.action == action) found.push_back(r);
    }
    return found;
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::RecordsOf(
    Action action, const AudioSource& source) const {
    std::vector<Record> found;
    for (const Record& r : records_) {
        if (r.action == action && r.source == &source) found.push_back(r);
    }
    return found;
}

std::vector<const AudioClip*> RecordingAudioBackend::OneShotClips() const {
    std::vector<const AudioClip*> clips;
    for (const Record& r : records_) {
        if (r.action == Action::PlayOneShot) clips.push_back(r.clip);
    }
    return clips;
}

float RecordingAudioBackend::LastVolume(const AudioSource& source) const {
    // Searches from the newest record back. Other actions are skipped because their volume is
    // either the default 0 or a scaled one-shot volume.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->source == &source &&
            (it->action == Action::Play || it->action == Action::SetVolume))
            return it->volume;
    }
    return -1.f;
}

void RecordingAudioBackend::FinishPlayback(const AudioSource& source) {
    const Playing* p = Find(source);
    // Drops the entry even when it is paused, and logs nothing, since this is the test's signal
    // and not a backend call.
    if (p && !p->loop) Forget(source);
}

}  // namespace engine
