// Saving the record of an unfinished match through the SQLite store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefsBackend.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordStore.h"

namespace {

using namespace game;

// A mid-game 8x8 match against the hard computer: 56 stones, reward history, marks, and
// learning records of 120 moves and actions (more than a whole match makes).
ResumeRecord MidGameRecord() {
    ResumeRecord r;
    r.boardSize = BoardSize::Size8x8;
    r.aiDifficulty = AIDifficulty::Hard;
    r.rules.boardSize = 8;
    // The board is 64 cells stored row by row. The loop below fills the first 56, which leaves the
    // last row empty.
    r.rules.cells.assign(64, 0);
    r.rules.rowLineUsed.assign(2, std::vector<bool>(8, false));
    r.rules.colLineUsed = r.rules.rowLineUsed;
    for (int i = 0; i < 56; ++i) {
        // Mixes the two owners without a random generator, so the record is the same on every run:
        // i = 0, 1, 2, 3 gives owners 1, 2, 2, 1.
        const int owner = 1 + (i * 7 % 11) % 2;
        r.rules.cells[i] = owner;
        // The stone's position must name the same cell as the index above: i = 13 is cell 13 and
        // position {1, 5}.
        r.stones.push_back({{i / 8, i % 8},
                            static_cast<Player>(owner),
                            false,
                            i / 2,
                            owner == 1 ? "stone_black_3" : "stone_white_5"});
    }
    for (int i = 0; i < 12; ++i) {
        r.rules.rewardHistory.push_back({"stone_black_" + std::to_string(i),
                                         20 + i,
                                         {i % 8, i / 8},
                                         Player::Black,
                                         {i % 8, 0}});
    }
    r.rules.blackTurnCount = 40;
    r.rules.whiteTurnCount = 40;
    // The phase is held in three fields, r.state, rules.currentGameState and rules.isPlacingPhase,
    // and they are set together so that they agree.
    r.state = GameState::MovingPieces;
    r.rules.currentGameState = GameState::MovingPieces;
    r.rules.isPlacingPhase = false;
    r.totalGameTime = 412.25f;
    r.currentTurnTime = 17.5f;
    // The strategy, learning and behaviour parts each come with a has-flag; all three are switched
    // on here so the record is a full one.
    r.hasStrategy = true;
    r.strategy.random = {1, 2, 3, 4};
    r.strategy.hasLastMovement = true;
    r.hasLearningRecord = true;
    r.learningRecord.boardSize = "8x8";
    r.learningRecord.difficulty = "Hard";
    r.hasBehaviorRecord = true;
    r.behaviorRecord.isOpen = true;
    for (int i = 0; i < 120; ++i) {
        r.learningRecord.aiMoves.push_back(
            {i, i % 2 ? "movement" : "placement", 1000 + i, false, 0});
        // Moves above count from 0 and actions from 1. Dividing by 16 keeps the second coordinate
        // on the board for all 120 entries: i = 119 gives {7, 7}.
        r.behaviorRecord.game.actions.push_back({i + 1,
                                                 i % 2 ? "Movement" : "Placement",
                                                 {i % 8, i / 16},
                                                 639337124027377753 + i,
                                                 0,
                                                 false});
    }
    // Has to equal the number of actions pushed above.
    r.behaviorRecord.game.totalMoves = 120;
    return r;
}

// One record save (JSON text and one committed Save) on the SQLite store, full sync, in a store
// of 200 other keys. Reports the median and the 99th percentile of the single saves.
void BM_ResumeRecordSave_MidGame8x8_Sqlite(benchmark::State& state) {
    engine::LogCapture quiet;
    // The folder is made under the working directory, so the saves reach whatever disk that
    // directory is on. mkdtemp replaces the six X's in place, so the string must be writable and
    // holds the real name afterwards.
    std::string pattern =
        (std::filesystem::current_path() / "fangzhen-bench-resume-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::filesystem::path directory = pattern;
    {
        auto backend = engine::SqlitePrefsBackend::Open(directory / "prefs.sqlite3");
        if (!backend) {
            state.SkipWithError("cannot open the store");
            return;
        }
        // Prefs takes over the backend here, and the local pointer is empty from now on.
        engine::Prefs::SetBackend(std::move(backend));
        for (int i = 0; i < 200; ++i)
            engine::Prefs::SetString("Record_" + std::to_string(i), std::string(120, 'r'));
        // Commits the filler keys before timing, so that the first sample covers the record alone.
        engine::Prefs::Save();

        ResumeRecord record = MidGameRecord();
        std::vector<double> samples;
        for (auto _ : state) {
            // Done before the clock starts: 412.25 becomes 412.75, then 413.25, and so on.
            record.totalGameTime += 0.5f;  // every save writes a changed record
            const auto start = std::chrono::steady_clock::now();
            const bool saved = ResumeRecordStore::Write(record);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!saved) {
                state.SkipWithError("Save failed");
                break;
            }
            state.SetIterationTime(seconds);
            samples.push_back(seconds);
        }
        std::sort(samples.begin(), samples.end());
        if (!samples.empty()) {
            // The indices rely on the sort above. With 250 samples the median is entry 125 and the
            // 99th percentile entry 247, counted from 0.
            state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
            state.counters["p99_us"] =
                samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e6;
            // Measures the JSON text once, after the loop, so it adds nothing to the timings.
            state.counters["record_bytes"] = static_cast<double>(engine::ToJson(record).size());
        }
        // Lets go of the store before the folder holding its database file is deleted.
        engine::Prefs::SetBackend(nullptr);
    }
    std::error_code error;
    // The overload with an error code does not throw when the folder cannot be removed.
    std::filesystem::remove_all(directory, error);
}
BENCHMARK(BM_ResumeRecordSave_MidGame8x8_Sqlite)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
