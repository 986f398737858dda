/*
 * Accepts every call of an audio backend and does nothing, so AudioSource needs no check for a
 * missing one.
 */
#pragma once

#include "engine/AudioBackend.h"

namespace engine {

// Plays nothing; used when no other backend is installed.
class AudioNullBackend final : public AudioBackend {
public:
    void Play(const AudioSource&, const AudioClip&, float, bool) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&, float, float) override {}
    void Stop(const AudioSource&) override {}
    void Pause(const AudioSource&) override {}
    void Resume(const AudioSource&) override {}
    void SetVolume(const AudioSource&, float) override {}
    // Makes AudioSource::isPlaying() false even right after Play(), as that asks the backend too.
    bool IsPlaying(const AudioSource&) const override { return false; }
    void Release(const AudioSource&) override {}
};

}  // namespace engine
