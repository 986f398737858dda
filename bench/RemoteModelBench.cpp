// The remote-model opponent's round trip against the local inference test server: from asking
// for a map to the map applied, as the strategy sees it between frames.
#ifdef FANGZHEN_HAVE_INFERENCE_SERVER

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/ModelAIStrategy.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tools/InferenceServer.h"

namespace {

// Frames are stepped back to back, so the figure is the transfer and its hand-over to the main
// thread; in the game the map is applied at the first frame after it arrives (within 16.7 ms).
void BM_RemoteModel_RequestToMap_8x8(benchmark::State& state) {
    engine::LogCapture quiet;
    tools::InferenceServer server;
    if (!server.Start()) {
        state.SkipWithError("cannot start the inference test server");
        return;
    }
    engine::World world;
    game::ModelAIStrategy strategy(world);
    strategy.enableRemoteInference = true;
    strategy.SetInferenceEndpoint(server.Url());
    strategy.Initialize(game::Player::White, game::AIDifficulty::Easy, 8);
    strategy.SetThinkingTime(1);
    game::Board board(8);
    board(3, 3) = game::PieceType::Black;

    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        strategy.RequestRemotePlacementProbabilities(board);
        while (strategy.PendingRequests() > 0)
            world.Step(0.001f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!strategy.LastPlacementProbabilities()) {
            state.SkipWithError("no map arrived");
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
        state.counters["p99_ms"] =
            samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
        // Far within the strategy's time-out of max(3, trunc(thinking time) + 1) s.
        state.counters["timeout_ms"] = strategy.RequestTimeoutSeconds() * 1e3;
    }
}
BENCHMARK(BM_RemoteModel_RequestToMap_8x8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

#endif
