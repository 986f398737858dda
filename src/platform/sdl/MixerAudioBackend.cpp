/*
 * Plays engine audio sources on SDL_mixer channels. Play and PlayOneShot fetch a converted chunk
 * from the cache, choose a channel, note its user in voices_ and start it; the other calls find
 * their channels by searching voices_ for the source's address. Entries outlive the sound they
 * describe, until the channel is reassigned or the source released. When the device did not open,
 * voices_ is empty and each playback call returns early on open_.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace platform {
namespace {

constexpr int DEVICE_FREQUENCY = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr int EFFECT_GROUP = 1;

// SDL_mixer's range is 0 to 128, so 0.5 becomes 64; volumes outside 0 to 1 are clamped.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("[MixerAudioBackend] no audio, sound is off: ") +
                             SDL_GetError());
        return;
    }
    // Kept apart from open_, so the destructor shuts the subsystem down even when opening the
    // device fails.
    subsystemStarted_ = true;
    if (Mix_OpenAudio(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER_FRAMES) != 0) {
        engine::Log::Warning(std::string("[MixerAudioBackend] no audio device, sound is off: ") +
                             Mix_GetError());
        return;
    }
    open_ = true;
    // Convert targets the format reported here, not the constants requested above.
    Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
    const int total = SOURCE_CHANNELS + EFFECT_CHANNELS;
    Mix_AllocateChannels(total);
    // Keeps SDL_mixer's own channel picking off the sources' channels.
    Mix_ReserveChannels(SOURCE_CHANNELS);
    // Channels 4 to 19 form the group that FreeEffectChannel searches for its oldest sound.
    Mix_GroupChannels(SOURCE_CHANNELS, total - 1, EFFECT_GROUP);
    voices_.assign(total, Voice{});
}

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // Playback stops before the chunks go, and the chunks go before the map that owns their
        // sample buffers. The device closes before its subsystem quits.
        Mix_HaltChannel(-1);
        for (auto& [clip, cached] : chunks_)
            Mix_FreeChunk(cached.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Fills `cached` with the clip's samples in the device format and a chunk over them; false means
// the clip is unusable. Samples are taken as interleaved 16-bit, and a trailing partial frame is
// dropped.
bool MixerAudioBackend::Convert(const engine::AudioClip& clip, CachedClip& cached) const {
    if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0) return false;
    const std::size_t frames = clip.samples.size() / clip.channels;
    if (frames == 0) return false;
    const std::size_t bytes = frames * clip.channels * sizeof(std::int16_t);
    // SDL holds lengths in an int, and the buffer below is a multiple of this size, so the limit
    // leaves room for growth.
    if (bytes > static_cast<std::size_t>(INT32_MAX / 16)) return false;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          format_, static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        return false;
    }
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must hold the largest intermediate result, len *
    // len_mult, not just the input.
    cached.data.assign(bytes * std::max(cvt.len_mult, 1), 0);
    std::memcpy(cached.data.data(), clip.samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = cached.data.data();
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        // len_cvt is the real output length; the rest of the buffer is scratch space and must not
        // be played.
        cached.data.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        cached.data.resize(bytes);
    }
    // The chunk keeps a raw pointer to this buffer without owning it, so it is created after the
    // last resize.
    cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(cached.data.size()));
    return cached.chunk != nullptr;
}

// The cache is keyed by the clip's address, which another clip may later occupy. Buffer pointer,
// sample count, rate and channels must therefore all match before a chunk is reused. Failed
// conversions are not cached, so a bad clip is retried, and warned about, on each call.
Mix_Chunk* MixerAudioBackend::ChunkFor(const engine::AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) {
        const CachedClip& c = it->second;
        if (c.samples == clip.samples.data() && c.sampleCount == clip.samples.size() &&
            c.sampleRate == clip.sampleRate && c.channels == clip.channels) {
            return c.chunk;
        }
        Mix_FreeChunk(c.chunk);  // also halts the channels still playing it
        chunks_.erase(it);
    }
    CachedClip cached;
    cached.samples = clip.samples.data();
    cached.sampleCount = clip.samples.size();
    cached.sampleRate = clip.sampleRate;
    cached.channels = clip.channels;
    if (!Convert(clip, cached)) {
        engine::Log::Warning("[MixerAudioBackend] cannot play clip '" + clip.name + "'");
        return nullptr;
    }
    // The chunk points into `data`; moving the vector keeps its buffer.
    return chunks_.emplace(&clip, std::move(cached)).first->second.chunk;
}

// Searches the effect channels as well, because a source's own sound may have been placed on a
// borrowed one.
int MixerAudioBackend::OwnChannel(const engine::AudioSource& source) const {
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        if (voices_[c].own && voices_[c].source == &source) return static_cast<int>(c);
    }
    return -1;
}

int MixerAudioBackend::AssignOwnChannel(const engine::AudioSource& source) {
    if (int channel = OwnChannel(source); channel >= 0) return channel;
    for (int c = 0; c < SOURCE_CHANNELS; ++c) {
        // A null source marks a channel as free. One whose clip has ended still belongs to its
        // source, until Release clears it.
        if (!voices_[c].source) {
            voices_[c] = {&source, true, 1.f};
            return c;
        }
    }
    // More playing sources than own channels: borrow an effect channel.
    const int channel = FreeEffectChannel();
    voices_[channel] = {&source, true, 1.f};
    return channel;
}

int MixerAudioBackend::FreeEffectChannel() {
    for (int c = SOURCE_CHANNELS; c < static_cast<int>(voices_.size()); ++c) {
        // Mix_Playing also counts paused channels, so a paused sound is not mistaken for a free
        // channel.
        if (!Mix_Playing(c)) return c;
    }
    int oldest = Mix_GroupOldest(EFFECT_GROUP);
    // The audio thread may finish the last sounds between the loop and the group query, leaving no
    // oldest one; any effect channel will then do.
    if (oldest < 0) oldest = SOURCE_CHANNELS;
    Mix_HaltChannel(oldest);
    return oldest;
}

void MixerAudioBackend::StartOn(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    // Halting first keeps the old sound from being heard at the new volume. A loop count of -1
    // repeats without end, 0 plays once.
    Mix_HaltChannel(channel);
    // Volume first, so the sound never starts at the channel's previous level.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::Play(const engine::AudioSource& source, const engine::AudioClip& clip,
                             float volume, bool loop) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    StartOn(AssignOwnChannel(source), chunk, volume, loop);
}

void MixerAudioBackend::PlayOneShot(const engine::AudioSource& source,
                                    const engine::AudioClip& clip, float volume,
                                    float volumeScale) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = FreeEffectChannel();
    // The scale is kept so SetVolume can reapply it: volume 0.5 with scale 0.5 gives 0.25, a mixer
    // volume of 32.
    voices_[channel] = {&source, false, volumeScale};
    StartOn(channel, chunk, volume * volumeScale, false);
}

// Halts the source's one-shots too, but leaves its voices_ entries, so its own channel stays
// reserved for the next Play.
void MixerAudioBackend::Stop(const engine::AudioSource& source) {
    if (!open_) return;
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        if (voices_[c].source == &source) Mix_HaltChannel(static_cast<int>(c));
    }
}

void MixerAudioBackend::Pause(const engine::AudioSource& source) {
    // Only the source's own clip pauses; its one-shots play on.
    if (int channel = open_ ? OwnChannel(source) : -1; channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(const engine::AudioSource& source) {
    if (int channel = open_ ? OwnChannel(source) : -1; channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(const engine::AudioSource& source, float volume) {
    if (!open_) return;
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        const Voice& v = voices_[c];
        if (v.source == &source) Mix_Volume(static_cast<int>(c), MixVolume(volume * v.scale));
    }
}

bool MixerAudioBackend::IsPlaying(const engine::AudioSource& source) const {
    const int channel = open_ ? OwnChannel(source) : -1;
    // A paused channel still counts as playing to SDL_mixer, hence the second test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void MixerAudioBackend::Release(const engine::AudioSource& source) {
    if (!open_) return;
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        if (voices_[c].source != &source) continue;
        Mix_HaltChannel(static_cast<int>(c));
        // Voices are matched by address, so an entry left behind could be taken for a later source
        // created at the same place.
        voices_[c] = Voice{};
    }
}

}  // namespace platform
