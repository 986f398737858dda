#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "art/ArtLibrary.h"
#include "art/AudioLibrary.h"

namespace {

// All pictures, as the app makes them at start-up (a few threads).
void BM_ArtLibrary(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const game::art::ArtLibrary art(game::art::ArtLibrary::kDefaultSeed,
                                        static_cast<int>(state.range(0)));
        bytes = art.PixelBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pixelMB"] = static_cast<double>(bytes) / (1024 * 1024);
}
BENCHMARK(BM_ArtLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// All sounds: twelve effects and the music loop.
void BM_AudioLibrary(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const game::art::AudioLibrary audio;
        bytes = audio.SampleBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["sampleMB"] = static_cast<double>(bytes) / (1024 * 1024);
}
BENCHMARK(BM_AudioLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both at once, as the app does at start-up: the sounds on a second thread.
void BM_ArtAndAudioTogether(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<game::art::AudioLibrary> audio;
        std::thread sounds([&audio] { audio = std::make_unique<game::art::AudioLibrary>(); });
        const game::art::ArtLibrary art;
        sounds.join();
        benchmark::DoNotOptimize(audio.get());
    }
}
BENCHMARK(BM_ArtAndAudioTogether)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
