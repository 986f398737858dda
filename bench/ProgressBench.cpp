// Loading and recording the player's progress: statistics with a full stored history, the
// player records, and one recorded match on the SQLite store.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "SqliteBenchStore.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "progress/PlayerData.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"

namespace {

using namespace game;

// 50 stored records (the most a save writes) and 20 stored players besides the main one.
void StoreAFullHistory() {
    // The totals are fed the same 50 results as the records, so the stored statistics and history
    // agree: 33 wins and 17 losses.
    GameStats stats;
    for (int i = 0; i < 50; ++i) {
        const bool win = i % 3 != 0;
        stats.RecordGame(win, GameMode::LocalVsAI, 240, 3, 0);
        GameRecord record =
            GameRecord::Create(win, win ? Player::Black : Player::White, GameMode::LocalVsAI,
                               240.5f, 3, 2, 0, 0, "AI", 4, AIDifficulty::Hard);
        // Keys come from the managers' own helpers, so what is written here is found again when
        // they load.
        engine::Prefs::SetString(StatsManager::RecordKey(i), engine::ToJson(record));
    }
    engine::Prefs::SetString(StatsManager::STATS_KEY, engine::ToJson(stats));
    // The count has to match the number of records written by the loop above; the same holds for
    // the player count below.
    engine::Prefs::SetInt(StatsManager::HISTORY_COUNT_KEY, 50);
    engine::Prefs::SetString(PlayerManager::KEY_MAIN_PLAYER, engine::ToJson(PlayerData("玩家", 3)));
    for (int i = 0; i < 20; ++i) {
        // The numbering continues after the main player: i = 0 is stored as 玩家2 and i = 19 as
        // 玩家21.
        engine::Prefs::SetString(PlayerManager::PlayerKey(i),
                                 engine::ToJson(PlayerData("玩家" + std::to_string(i + 2), i)));
    }
    engine::Prefs::SetInt(PlayerManager::KEY_PLAYER_COUNT, 20);
    // On the SQLite store this commits the whole history up front, so the first timed match does
    // not pay for it.
    engine::Prefs::Save();
}

void BM_LoadStats50Records_LoadPlayerData20Players(benchmark::State& state) {
    engine::LogCapture quiet;
    // A store in memory keeps the disk out of the figure, leaving the lookups, the JSON parsing
    // and the rebuilding of the objects.
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    StoreAFullHistory();
    engine::World world;
    // The managers are fetched only once the history is stored and a world exists; their scene
    // objects are destroyed through that world at the end.
    StatsManager* stats = StatsManager::Instance();
    PlayerManager* players = PlayerManager::Instance();
    for (auto _ : state) {
        stats->LoadStats();
        players->LoadPlayerData();
        benchmark::DoNotOptimize(stats->GetAllGameHistory().size());
    }
    // Guards against a good-looking time for a load that found nothing.
    if (stats->GetAllGameHistory().size() != 50) state.SkipWithError("the history did not load");
    // Both managers go while their backend is still installed; the backend is removed last.
    world.DestroyImmediate(players->GetSceneObject());
    world.DestroyImmediate(stats->GetSceneObject());
    engine::Prefs::SetBackend(nullptr);
}
BENCHMARK(BM_LoadStats50Records_LoadPlayerData20Players)->Unit(benchmark::kMicrosecond);

// One recorded match with 50 records stored: the statistics, the 50 newest records and the
// count, written and saved in one transaction (full sync).
void BM_RecordGame50StoredRecords_Sqlite(benchmark::State& state) {
    engine::LogCapture quiet;
    const SqliteBenchStore store;
    if (!store.IsOpen()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    StoreAFullHistory();
    // Declared after the store, so it is destroyed first, while the store is still installed.
    engine::World world;
    StatsManager* stats = StatsManager::Instance();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stats->RecordGame(true, Player::Black, GameMode::LocalVsAI, 180, 4, 2, 0, 0, "AI",
                          AIDifficulty::Easy);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    ReportMedianAndP99(state, samples);
    world.DestroyImmediate(stats->GetSceneObject());
}
// The reported time is the one passed to SetIterationTime. The minimum of two seconds gathers many
// single samples, which a 99th percentile needs.
BENCHMARK(BM_RecordGame50StoredRecords_Sqlite)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
