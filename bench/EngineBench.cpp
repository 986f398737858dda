/*
 * Measures what one engine frame costs with many components and coroutines, and what one committed
 * preference save costs. Both frame benchmarks go through StepWorld, which builds the world
 * outside the timed loop and then times nothing but Step. The save benchmark installs a
 * SqliteBenchStore, fills it, and clocks Save by hand so that setting the keys stays out of the
 * figure.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "SqliteBenchStore.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/SqlitePrefsBackend.h"
#include "engine/World.h"

namespace {

class Ticker : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// At 1/60 s a step, 1e9 seconds is about 60 billion frames, so the wait does not end during a run.
engine::Sequence WaitLong() { co_await engine::WaitSeconds(1e9); }

engine::Sequence EveryFrame() {
    for (;;)
        co_await engine::NextFrame();
}

// 2,000 active components spread over 200 objects, plus 500 sequences that are waiting (or,
// with `resumeEachFrame`, resumed every frame).
void StepWorld(benchmark::State& state, bool resumeEachFrame) {
    engine::World world;
    std::vector<Ticker*> tickers;
    for (int o = 0; o < 200; ++o) {
        engine::SceneObject* object = world.CreateObject("object" + std::to_string(o));
        for (int c = 0; c < 10; ++c)
            tickers.push_back(object->AddComponent<Ticker>());
    }
    for (int s = 0; s < 500; ++s) {
        // Every fourth ticker gets a sequence: indices 0, 4, 8 up to 499 * 4 = 1996, which stays
        // inside the 2,000 tickers. Changing either count must keep that bound.
        tickers[s * 4]->StartSequence(resumeEachFrame ? EveryFrame() : WaitLong());
    }
    world.Step(1.f / 60.f);  // runs the Start calls
    for (auto _ : state)
        world.Step(1.f / 60.f);
    state.counters["sequences"] = world.RunningSequenceCount();
    state.counters["components"] = static_cast<double>(tickers.size());
}

void BM_WorldStep_2000Components_500WaitingSequences(benchmark::State& state) {
    StepWorld(state, false);
}
BENCHMARK(BM_WorldStep_2000Components_500WaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_WorldStep_2000Components_500SequencesResumedEachFrame(benchmark::State& state) {
    StepWorld(state, true);
}
BENCHMARK(BM_WorldStep_2000Components_500SequencesResumedEachFrame)->Unit(benchmark::kMicrosecond);

// One Save of ten changed keys on the SQLite store (a file on disk, full sync), in a store of
// 200 keys. Reports the median and the 99th percentile of the single saves.
void BM_PrefsSave_10ChangedKeys_Sqlite(benchmark::State& state) {
    engine::LogCapture quiet;
    const SqliteBenchStore store;
    if (!store.IsOpen()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        engine::Prefs::SetString("Record_" + std::to_string(i), std::string(120, 'r'));
    }
    // Commits the 200 filler keys now, so the first timed Save has only its own ten keys to write.
    engine::Prefs::Save();

    std::vector<double> samples;
    int round = 0;
    for (auto _ : state) {
        // The round goes into all ten values, so each differs from the one saved before and no
        // Save is left without changes.
        ++round;
        for (int k = 0; k < 5; ++k)
            engine::Prefs::SetInt("Counter_" + std::to_string(k), round);
        for (int k = 0; k < 5; ++k) {
            engine::Prefs::SetString("Text_" + std::to_string(k),
                                     "{\"round\":" + std::to_string(round) + "}");
        }
        const auto start = std::chrono::steady_clock::now();
        const bool saved = engine::Prefs::Save();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!saved) {
            state.SkipWithError("Save failed");
            // SkipWithError does not leave the loop by itself; the break also keeps the failed
            // save out of the samples.
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    ReportMedianAndP99(state, samples);
}
BENCHMARK(BM_PrefsSave_10ChangedKeys_Sqlite)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
