/*
 * Gives the save benchmarks a throwaway SQLite store on disk and a summary of their timings. The
 * constructor makes a folder, opens the database there and installs it as the backend of Prefs,
 * which the whole process shares. A failure on the way throws nothing here and leaves the earlier
 * backend in place, so callers check IsOpen first.
 */
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SqlitePrefsBackend.h"

// The SQLite preference store in a temporary folder, installed while this object exists; the
// folder goes with it.
class SqliteBenchStore {
public:
    SqliteBenchStore() {
        std::string pattern =
            (std::filesystem::current_path() / "fangzhen-bench-prefs-XXXXXX").string();
        // On failure directory_ stays empty, and the destructor then has no folder to remove.
        if (!mkdtemp(pattern.data())) return;
        directory_ = pattern;
        auto backend = engine::SqlitePrefsBackend::Open(directory_ / "prefs.sqlite3");
        if (!backend) return;
        engine::Prefs::SetBackend(std::move(backend));
        open_ = true;
    }
    ~SqliteBenchStore() {
        // The store is released before its files are deleted.
        engine::Prefs::SetBackend(nullptr);
        std::error_code error;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, error);
    }
    // A copy's destructor would remove the backend and the folder while the original still uses
    // them.
    SqliteBenchStore(const SqliteBenchStore&) = delete;
    SqliteBenchStore& operator=(const SqliteBenchStore&) = delete;

    bool IsOpen() const { return open_; }

private:
    std::filesystem::path directory_;
    bool open_ = false;
};

// The median and the 99th percentile of single timings, in microseconds.
inline void ReportMedianAndP99(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] =
        seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e6;
}
