#include "art/AudioLibrary.h"

#include <iterator>
#include <thread>

#include "art/MusicComposer.h"
#include "art/Parallel.h"
#include "art/SoundEffects.h"

namespace game::art {

std::unique_ptr<engine::AudioClip> AudioLibrary::ComposeMusic(std::uint64_t seed) {
    return MusicComposer(seed, kSampleRate).Compose();
}

AudioLibrary::AudioLibrary(std::uint64_t seed, Music musicWanted, Effects effectsWanted) {
    // The music is the long job: it is composed on its own thread while the effects render,
    // side by side, on others. Each result has its own slot, so the order is fixed.
    std::unique_ptr<engine::AudioClip> music;
    std::thread composer;
    if (musicWanted == Music::Composed) {
        composer = std::thread([&music, seed] { music = ComposeMusic(seed); });
    }
    if (effectsWanted == Effects::Rendered) RenderEffects(seed);
    if (composer.joinable()) {
        composer.join();
        clips_.push_back(std::move(music));
    }
}

void AudioLibrary::RenderEffects(std::uint64_t seed) {
    const SoundEffects effects(seed, kSampleRate);
    using Maker = std::unique_ptr<engine::AudioClip> (SoundEffects::*)() const;
    static constexpr Maker makers[] = {
        &SoundEffects::ButtonClick,     &SoundEffects::PlaceStone,  &SoundEffects::MoveStone,
        &SoundEffects::RewardTrigger,   &SoundEffects::RemoveStone, &SoundEffects::GameWin,
        &SoundEffects::GameLose,        &SoundEffects::Form2x2,     &SoundEffects::FormSixLine,
        &SoundEffects::TransitionPhase, &SoundEffects::Break2x2,    &SoundEffects::BreakSixLine};
    constexpr int kEffects = static_cast<int>(std::size(makers));
    clips_.resize(kEffects);
    // The member pointer is read first: GCC's bounds sanitizer misreads `(object.*array[i])()`.
    ParallelJobs(kEffects, [&](int i) {
        const Maker maker = makers[i];
        clips_[i] = (effects.*maker)();
    });
}

const engine::AudioClip* AudioLibrary::Find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) return clip.get();
    }
    return nullptr;
}

std::size_t AudioLibrary::SampleBytes() const {
    std::size_t total = 0;
    for (const auto& clip : clips_)
        total += clip->samples.size() * sizeof(std::int16_t);
    return total;
}

}  // namespace game::art
