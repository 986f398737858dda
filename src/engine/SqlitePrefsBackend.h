#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
    // The longest a save waits for another process's lock on the store: well inside a frame.
    static constexpr int kBusyTimeoutMs = 5;

    // Why a store that is there takes no saves.
    enum class Refusal { None, ReadOnlyFile, ReadOnlyFolder, DiskFull, Unavailable };
    struct Opening {
        std::unique_ptr<SqlitePrefsBackend> store;  // a store proven to take saves, or null
        Refusal refusal = Refusal::None;            // why not, when null
        std::map<std::string, PrefValue> values;    // what a store that takes no saves holds
        std::string reason;                         // the details, for the log
    };

    // Opens or creates the store and proves it takes saves (a write that is rolled back). A file
    // that is not a database, fails its integrity check, holds another program's tables or a
    // `prefs` table of another shape is renamed aside with its -wal and -shm (never deleted), an
    // error is logged and a fresh store is created in its place. A store that cannot be written
    // (read-only file or folder, full disk) is left as it is: its values are read for the game to
    // run on in memory.
    static Opening OpenChecked(const std::filesystem::path& path);
    // The store when it takes saves; null (with an error line) otherwise.
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& path);
    // The store file in the data directory.
    static std::unique_ptr<SqlitePrefsBackend> OpenInDataDirectory();

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::optional<PrefValue> Load(const std::string& key) override;
    bool Commit(const std::vector<Change>& changes, bool clearFirst) override;
    std::string LastFailure() const override { return lastFailure_; }

    const std::filesystem::path& Path() const { return path_; }
    // Column `column` of a query's row as a value of its own type; none for a type this store
    // never writes (or an integer beyond int).
    static std::optional<PrefValue> ReadValue(sqlite3_stmt* row, int column);

private:
    SqlitePrefsBackend(sqlite3* db, std::filesystem::path path);
    bool Prepare();
    // A write that is rolled back; the SQLite result code of the first failing step.
    int ProbeWrite();
    bool Execute(const char* sql);
    bool Apply(const Change& change);
    void LogFailure(const char* what) const;
    void NoteFailure(const char* what);

    sqlite3* db_;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string lastFailure_;
};

}  // namespace engine
