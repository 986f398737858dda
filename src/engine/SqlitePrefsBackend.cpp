#include "engine/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <system_error>

#include "engine/Calendar.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;

enum class Outcome { Ok, Unusable, Failed };

// Damaged or foreign content is worth moving aside; anything else (permissions, a lock held by
// another process, a full disk) would only be made worse by it.
Outcome Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Unusable
                                                                 : Outcome::Failed;
}

// Runs a statement that returns at most one text row; `firstRow` receives it.
int RunPragma(sqlite3* db, const char* sql, std::string* firstRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (firstRow) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *firstRow = text ? reinterpret_cast<const char*>(text) : "";
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

Outcome OpenDatabase(const std::filesystem::path& path, sqlite3*& db, std::string& reason) {
    db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        db = nullptr;
        return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string check;
    rc = RunPragma(db, "PRAGMA integrity_check(1)", &check);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        sqlite3_close_v2(db);
        db = nullptr;
        return Outcome::Unusable;
    }
    std::string mode;
    rc = RunPragma(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Warning("[Prefs] WAL journal unavailable, using '" + mode + "'");
    // FULL: a commit is on disk when Save returns, not only in the page cache.
    rc = RunPragma(db, "PRAGMA synchronous=FULL", nullptr);
    if (rc == SQLITE_OK) {
        rc = RunPragma(
            db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
    return Outcome::Ok;
}

std::string Timestamp() {
    const DateTime now = Calendar::UtcNow();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%sT%02d%02d%02d", now.DayKey().c_str(), now.Hour(),
                  now.Minute(), now.Second());
    return buffer;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Renames the store and its journal files with a suffix that names no existing file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".broken-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    if (Exists(path)) {
        std::filesystem::rename(path, target, error);
        if (error) return std::nullopt;
    }
    for (const char* journal : {"-wal", "-shm"}) {
        const std::filesystem::path file = path.string() + journal;
        if (Exists(file)) std::filesystem::rename(file, target + journal, error);
    }
    return std::filesystem::path(target);
}

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        std::string reason;
        Outcome outcome = OpenDatabase(path, db, reason);
        if (outcome == Outcome::Ok) {
            std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, path));
            if (backend->Prepare()) return backend;
            reason = "unexpected table layout: " + std::string(sqlite3_errmsg(db));
            outcome = Outcome::Unusable;
        }
        if (outcome == Outcome::Failed || attempt > 0) {
            Log::Error("[Prefs] cannot open the preference store " + path.string() + ": " + reason);
            return nullptr;
        }
        const auto aside = MoveAside(path);
        if (!aside) {
            Log::Error("[Prefs] the preference store " + path.string() + " is unusable (" + reason +
                       ") and could not be moved aside");
            return nullptr;
        }
        Log::Error("[Prefs] the preference store " + path.string() + " was unusable (" + reason +
                   "); moved it to " + aside->string() + " and started a fresh one");
    }
    return nullptr;
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::OpenInDataDirectory() {
    const auto path = Files::PathInDataDirectory(kFileName);
    return path ? Open(*path) : nullptr;
}

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    for (sqlite3_stmt* stmt : {selectAll_, upsert_, remove_, removeAll_})
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

bool SqlitePrefsBackend::Prepare() {
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {
        {"SELECT key, value FROM prefs", &selectAll_},
        {"INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &remove_},
        {"DELETE FROM prefs", &removeAll_},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

std::map<std::string, PrefValue> SqlitePrefsBackend::LoadAll() {
    std::map<std::string, PrefValue> values;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(selectAll_, 0));
        switch (sqlite3_column_type(selectAll_, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(selectAll_, 1);
                if (number >= INT_MIN && number <= INT_MAX) {
                    values.emplace(std::move(key), static_cast<int>(number));
                }
                break;
            }
            case SQLITE_FLOAT:
                values.emplace(std::move(key),
                               static_cast<float>(sqlite3_column_double(selectAll_, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
                values.emplace(std::move(key),
                               std::string(text ? text : "", sqlite3_column_bytes(selectAll_, 1)));
                break;
            }
            default:  // never written by this store
                break;
        }
    }
    if (rc != SQLITE_DONE) LogFailure("reading the preference store");
    sqlite3_reset(selectAll_);
    return values;
}

bool SqlitePrefsBackend::Commit(const std::vector<Change>& changes, bool clearFirst) {
    if (!Execute("BEGIN IMMEDIATE")) {
        LogFailure("starting a save of the preference store");
        return false;
    }
    bool ok = true;
    if (clearFirst) {
        ok = sqlite3_step(removeAll_) == SQLITE_DONE;
        sqlite3_reset(removeAll_);
    }
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
        ok = Apply(changes[i]);
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        LogFailure("saving the preference store");
        Execute("ROLLBACK");
    }
    return ok;
}

bool SqlitePrefsBackend::Apply(const Change& change) {
    sqlite3_stmt* stmt = change.value ? upsert_ : remove_;
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_STATIC);
    if (change.value) {
        const PrefValue& value = *change.value;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(stmt, 2, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePrefsBackend::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePrefsBackend::LogFailure(const char* what) const {
    Log::Error(std::string("[Prefs] ") + what + " failed: " + sqlite3_errmsg(db_));
}

}  // namespace engine
