#pragma once

#include <filesystem>
#include <memory>

#include "engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file (WAL journal, full sync), one row per key with
// the value kept in its own type. Every Commit is one transaction, every statement takes its
// keys and values as bound parameters.
class SqlitePrefsBackend : public PrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens or creates the store. A file that is not a database, fails its integrity check or
    // holds tables of another shape is renamed aside (never deleted), an error is logged and a
    // fresh store is created in its place. Null, with an error line, when no store can be opened
    // there (unwritable folder, store locked by another process).
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& path);
    // The store file in the data directory.
    static std::unique_ptr<SqlitePrefsBackend> OpenInDataDirectory();

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::map<std::string, PrefValue> LoadAll() override;
    bool Commit(const std::vector<Change>& changes, bool clearFirst) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    SqlitePrefsBackend(sqlite3* db, std::filesystem::path path);
    bool Prepare();
    bool Execute(const char* sql);
    bool Apply(const Change& change);
    void LogFailure(const char* what) const;

    sqlite3* db_;
    std::filesystem::path path_;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
