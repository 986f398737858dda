#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

namespace game::art {

// Synthesizes every sound of the game at construction and owns the clips; lookups by name.
class AudioLibrary {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x6A2D5EEDull;
    static constexpr int kSampleRate = 44100;

    // The music is the longest job: composed at construction, or left out for the caller to
    // compose later with ComposeMusic (a clip of its own: mixers cache clips by identity).
    enum class Music { Composed, Later };
    // The effects, or none at all where nothing could play them (no sound device).
    enum class Effects { Rendered, None };

    explicit AudioLibrary(std::uint64_t seed = kDefaultSeed, Music music = Music::Composed,
                          Effects effects = Effects::Rendered);

    // The looping background music "bgm_guzheng"; touches nothing shared, so any thread may call
    // it.
    static std::unique_ptr<engine::AudioClip> ComposeMusic(std::uint64_t seed = kDefaultSeed);

    const engine::AudioClip* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<engine::AudioClip>>& Clips() const { return clips_; }

    // Bytes of sample data held.
    std::size_t SampleBytes() const;

    // Hands every clip over (to the resources registry); the library is empty afterwards.
    std::vector<std::unique_ptr<engine::AudioClip>> TakeClips() { return std::move(clips_); }

private:
    // Each effect into its own slot, side by side on several threads.
    void RenderEffects(std::uint64_t seed);

    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace game::art
