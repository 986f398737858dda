#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// Sound through SDL2_mixer. Each source's own clip gets a channel of its own (the music loops
// there); one-shots take free effect channels, the oldest effect giving way when all are busy.
// Clips are converted to the device format once and cached. Without an audio device (or with
// SDL's audio failing) it stays silent and says so in one warning.
class MixerAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int SOURCE_CHANNELS = 4;
    static constexpr int EFFECT_CHANNELS = 16;

    // Opens the default audio device (SDL's audio subsystem is initialised here).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool HasDevice() const { return open_; }
    // Converted clips held in the cache.
    std::size_t CachedClipCount() const { return chunks_.size(); }

    void Play(const engine::AudioSource& source, const engine::AudioClip& clip, float volume,
              bool loop) override;
    void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volume,
                     float volumeScale) override;
    void Stop(const engine::AudioSource& source) override;
    void Pause(const engine::AudioSource& source) override;
    void Resume(const engine::AudioSource& source) override;
    void SetVolume(const engine::AudioSource& source, float volume) override;
    bool IsPlaying(const engine::AudioSource& source) const override;
    void Release(const engine::AudioSource& source) override;

private:
    // Who a channel was last given to.
    struct Voice {
        const engine::AudioSource* source = nullptr;
        bool own = false;  // the source's own-clip channel (kept until Release)
        float scale = 1.f;
    };
    struct CachedClip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> data;  // the converted PCM the chunk points into
        // What the clip looked like when converted, to notice a changed or reused clip.
        const std::int16_t* samples = nullptr;
        std::size_t sampleCount = 0;
        int sampleRate = 0;
        int channels = 0;
    };

    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    bool Convert(const engine::AudioClip& clip, CachedClip& cached) const;
    int OwnChannel(const engine::AudioSource& source) const;
    int AssignOwnChannel(const engine::AudioSource& source);
    int FreeEffectChannel();
    void StartOn(int channel, Mix_Chunk* chunk, float volume, bool loop);

    bool open_ = false;
    bool subsystemStarted_ = false;
    int frequency_ = 0;
    int deviceChannels_ = 0;
    std::uint16_t format_ = 0;
    std::vector<Voice> voices_;  // by channel: SOURCE_CHANNELS own channels, then effects
    std::unordered_map<const engine::AudioClip*, CachedClip> chunks_;
};

}  // namespace platform
