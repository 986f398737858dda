/*
 * Opens an SQLite file as a key/value store, proves that it takes writes, then loads single keys
 * and commits batches of changes. OpenChecked drives the opening: DamagedJournal looks at the -wal
 * file before SQLite can touch it, OpenDatabase checks and configures the connection, Prepare
 * compiles the statements and ProbeWrite tries a write. The outcome decides between keeping the
 * store, moving it aside and trying once more, reading its values only, or giving up. An opened
 * backend owns the connection and its statements, which are reused, so each use must reset its
 * statement.
 */
#include "engine/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/Calendar.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Refusal = SqlitePrefsBackend::Refusal;

// Steers OpenChecked: Unusable leads to a move aside and one more attempt, Unwritable to reading
// the values only, Failed to giving up with the file left in place.
enum class Outcome { Ok, Unusable, Unwritable, Failed };

// Damaged or foreign content is worth moving aside; a store that cannot be written is left as it
// is; anything else (a lock held by another process) would only be made worse by either.
Outcome Classify(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_WRITE (778) masks
    // to SQLITE_IOERR (10) and so reaches its case.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:
            return Outcome::Unusable;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_AUTH:
            return Outcome::Unwritable;
        default:
            return Outcome::Failed;
    }
}

// The file flag wins over the code, since SQLITE_READONLY alone does not tell a read-only file
// from a folder that takes no journal.
Refusal RefusalOf(int rc, bool fileReadOnly) {
    if (fileReadOnly) return Refusal::ReadOnlyFile;
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return Refusal::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return Refusal::ReadOnlyFolder;
        default:
            return Refusal::Unavailable;
    }
}

// Runs a statement that returns at most one text row; `firstRow` receives it.
int RunPragma(sqlite3* db, const char* sql, std::string* firstRow) {
    // A row and a plain finish both become SQLITE_OK, so callers compare with one value. A
    // statement that returns no row leaves `firstRow` as it was.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (firstRow) {
                // The text belongs to the statement and must be copied before the finalize below.
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *firstRow = text ? reinterpret_cast<const char*>(text) : "";
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // Finalizing null does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(stmt);
    return rc;
}

// Every row of a query, its columns as text.
int Rows(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // rc is put back to SQLITE_OK after each row to keep the loop going. The loop ends with
    // SQLITE_DONE on success or with an error code, and a failed prepare never steps.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // A NULL column becomes an empty string, so a row has one entry per column and callers
            // can index it.
            const unsigned char* text = sqlite3_column_text(stmt, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Lower(std::string text) {
    // The inner cast matters: std::tolower is undefined for negative values, which bytes above 127
    // are where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The store holds a `prefs` table of exactly (key TEXT PRIMARY KEY, value) and nothing that acts
// on it; a database with tables but no `prefs` is another program's. None when the shape is ours
// (or the database is empty); the reason otherwise.
std::optional<std::string> ForeignShape(sqlite3* db, int& rc) {
    std::vector<std::vector<std::string>> objects;
    rc = Rows(db, "SELECT type, name, tbl_name FROM sqlite_master", objects);
    // A failed query also returns nullopt, so the caller must look at rc before taking nullopt as
    // a good shape.
    if (rc != SQLITE_OK) return std::nullopt;
    bool hasPrefs = false;
    bool hasTables = false;
    for (const auto& object : objects) {
        hasTables = hasTables || object[0] == "table";
        hasPrefs = hasPrefs || (object[0] == "table" && object[1] == "prefs");
        // tbl_name is the table a trigger fires on but a view's own name, so this catches triggers
        // on prefs and a view called prefs. SQLite ignores case in these names, hence Lower.
        if ((object[0] == "trigger" || object[0] == "view") && Lower(object[2]) == "prefs")
            return "a " + object[0] + " acts on the prefs table";
    }
    if (!hasPrefs) {
        if (hasTables) return std::string("a database of another program (no prefs table)");
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> columns;  // cid, name, type, notnull, default, pk
    rc = Rows(db, "PRAGMA table_info(prefs)", columns);
    if (rc != SQLITE_OK) return std::nullopt;
    // The indexes follow the column list above: 1 is the name, 2 the type, 3 notnull, 5 pk. The
    // key's notnull flag and the value's declared type are not looked at, so tables differing in
    // those still pass.
    const bool ours = columns.size() == 2 && columns[0][1] == "key" &&
                      Lower(columns[0][2]) == "text" && columns[0][5] == "1" &&
                      columns[1][1] == "value" && columns[1][3] == "0" && columns[1][5] == "0";
    if (!ours) return std::string("the prefs table has another shape");
    return std::nullopt;
}

// On Ok the caller owns the open `db`; on any other outcome it is closed and null, and `reason`
// says why. `refusal` is set only for Unwritable. The content checks come before journal_mode and
// CREATE TABLE, so a foreign database gets neither WAL mode nor a prefs table before it is moved
// aside.
Outcome OpenDatabase(const std::filesystem::path& path, sqlite3*& db, std::string& reason,
                     Refusal& refusal) {
    db = nullptr;
    // A failed open usually still hands back a handle, which has to be closed. NOMUTEX drops the
    // connection's own lock, so two threads must not use it at once.
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The message and the read-only test both need the open connection, so they come before the
    // close.
    auto fail = [&](int code) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        const Outcome outcome = Classify(code);
        if (outcome == Outcome::Unwritable)
            refusal = RefusalOf(code, db && sqlite3_db_readonly(db, "main") == 1);
        sqlite3_close_v2(db);
        db = nullptr;
        return outcome;
    };
    if (rc != SQLITE_OK) {
        // No file could be opened or made there at all (a missing folder, say).
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        db = nullptr;
        // Failed, not Unwritable, so OpenChecked does not go on to read values from a file that
        // never opened.
        return Outcome::Failed;
    }
    // Set before the first statement that may meet a lock; without it the checks below would fail
    // at once while another process writes.
    sqlite3_busy_timeout(db, SqlitePrefsBackend::kBusyTimeoutMs);
    // A file the process may not write opens read-only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        refusal = Refusal::ReadOnlyFile;
        sqlite3_close_v2(db);
        db = nullptr;
        return Outcome::Unwritable;
    }

    std::string check;
    // The quick check finds damaged pages as the full one does, at a fraction of its cost on a big
    // store (it skips comparing the key index with the table).
    rc = RunPragma(db, "PRAGMA quick_check(1)", &check);
    if (rc != SQLITE_OK) return fail(rc);
    // Damage is reported as a result row, not as an error code, so both rc and the text are
    // tested. The argument 1 stops the check at the first problem.
    if (check != "ok") {
        reason = "quick check: " + check;
        sqlite3_close_v2(db);
        db = nullptr;
        return Outcome::Unusable;
    }
    if (const auto foreign = ForeignShape(db, rc)) {
        reason = *foreign;
        sqlite3_close_v2(db);
        db = nullptr;
        return Outcome::Unusable;
    }
    if (rc != SQLITE_OK) return fail(rc);
    std::string mode;
    rc = RunPragma(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Warning("[Prefs] WAL journal unavailable, using '" + mode + "'");
    // FULL: a commit is on disk when Save returns, not only in the page cache.
    rc = RunPragma(db, "PRAGMA synchronous=FULL", nullptr);
    if (rc == SQLITE_OK) {
        // The value column has no declared type, so SQLite converts nothing on storing: the int 3,
        // the float 3.0 and the text "3" come back as three different types, which ReadValue
        // relies on.
        rc = RunPragma(
            db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
    return Outcome::Ok;
}

// What SQLite itself would discard before anyone looked: a -wal that is not a journal (or one
// beside an empty file) is deleted when the store opens. Such a store is moved aside whole first.
std::optional<std::string> DamagedJournal(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path wal = path.string() + "-wal";
    const auto walSize = std::filesystem::file_size(wal, error);
    // A -wal that is missing or has no bytes holds nothing that SQLite could discard.
    if (error || walSize == 0) return std::nullopt;
    unsigned char magic[4] = {};
    {
        std::FILE* file = std::fopen(wal.c_str(), "rb");
        // A journal that cannot be read here is left for OpenDatabase to judge.
        if (!file) return std::nullopt;
        const std::size_t n = std::fread(magic, 1, sizeof magic, file);
        std::fclose(file);
        if (n != sizeof magic) return std::string("the -wal file is not a journal");
    }
    // The journal's magic number, big-endian, with either checksum order.
    const bool journal = magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 &&
                         (magic[3] == 0x82 || magic[3] == 0x83);
    if (!journal) return std::string("the -wal file is not a journal");
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size == 0) return std::string("a journal beside an empty store");
    return std::nullopt;
}

// UTC, with each part of the time padded to two digits, so 9:05:07 gives T090507.
std::string Timestamp() {
    const DateTime now = Calendar::UtcNow();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%sT%02d%02d%02d", now.DayKey().c_str(), now.Hour(),
                  now.Minute(), now.Second());
    return buffer;
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Renames the store and its journal files with a suffix that names no existing file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".broken-" + Timestamp();
    std::string target = base;
    // SQLite pairs a store with its journals by name, so a name counts as taken when any of the
    // three files has it. Names run base, base-2, base-3.
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    // A missing file is skipped, so a stray -wal without its store is still moved.
    if (Exists(path)) {
        std::filesystem::rename(path, target, error);
        if (error) return std::nullopt;
    }
    // The journals get the new name too, so the renamed store finds its own -wal if it is opened
    // later.
    for (const char* journal : {"-wal", "-shm"}) {
        const std::filesystem::path file = path.string() + journal;
        if (!Exists(file)) continue;
        std::filesystem::rename(file, target + journal, error);
        // A journal left behind would be replayed into the fresh store.
        if (error) return std::nullopt;
    }
    return std::filesystem::path(target);
}

// What a store that takes no saves holds, read without writing anything.
std::map<std::string, PrefValue> ReadOnlyValues(const std::filesystem::path& path) {
    // Any failure just ends the reading, so the map may be empty or partial. Rows whose value
    // ReadValue rejects are left out.
    std::map<std::string, PrefValue> values;
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file makes the open fail instead of creating one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, SqlitePrefsBackend::kBusyTimeoutMs);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                std::optional<PrefValue> value = SqlitePrefsBackend::ReadValue(stmt, 1);
                if (value) {
                    values.emplace(std::string(key ? key : "", sqlite3_column_bytes(stmt, 0)),
                                   std::move(*value));
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return values;
}

}  // namespace

// The first attempt that finds unusable content moves it aside and loops; the second then finds no
// file at the path and creates one. If that fails as well, `attempt > 0` ends the loop, so a call
// moves at most one store.
SqlitePrefsBackend::Opening SqlitePrefsBackend::OpenChecked(const std::filesystem::path& path) {
    Opening opening;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        std::string reason;
        Refusal refusal = Refusal::Unavailable;
        // Stands for the damaged journal, where OpenDatabase is not called and `db` stays null.
        Outcome outcome = Outcome::Unusable;
        if (const auto damaged = DamagedJournal(path)) {
            reason = *damaged;
        } else {
            outcome = OpenDatabase(path, db, reason, refusal);
        }
        if (outcome == Outcome::Ok) {
            // From here the backend owns `db`. If Prepare or ProbeWrite fails, its destructor
            // closes the connection at the end of this block, before the file is renamed or read
            // again.
            std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, path));
            if (!backend->Prepare()) {
                reason = "unexpected table layout: " + std::string(sqlite3_errmsg(db));
                outcome = Outcome::Unusable;
            } else if (const int rc = backend->ProbeWrite(); rc != SQLITE_OK) {
                // The text is taken from rc, because the ROLLBACK in ProbeWrite may have replaced
                // the connection's last error.
                reason = "a test write failed: " + std::string(sqlite3_errstr(rc));
                outcome = Classify(rc);
                // False, since OpenDatabase has already turned away a file that opens read-only.
                refusal = RefusalOf(rc, false);
            } else {
                opening.store = std::move(backend);
                return opening;
            }
        }
        if (outcome == Outcome::Unwritable) {
            Log::Warning("[Prefs] the preference store " + path.string() + " cannot be written (" +
                         reason + "); settings and progress are kept in memory only this time");
            opening.refusal = refusal;
            opening.reason = reason;
            opening.values = ReadOnlyValues(path);
            return opening;
        }
        if (outcome == Outcome::Failed || attempt > 0) {
            Log::Error("[Prefs] cannot open the preference store " + path.string() + ": " + reason);
            opening.refusal = Refusal::Unavailable;
            opening.reason = reason;
            return opening;
        }
        const auto aside = MoveAside(path);
        if (!aside) {
            Log::Error("[Prefs] the preference store " + path.string() + " is unusable (" + reason +
                       ") and could not be moved aside");
            opening.refusal = Refusal::Unavailable;
            opening.reason = reason;
            return opening;
        }
        Log::Error("[Prefs] the preference store " + path.string() + " was unusable (" + reason +
                   "); moved it to " + aside->string() + " and started a fresh one");
    }
    return opening;
}

// Drops the refusal and the values read from an unwritable store; a caller that needs them must
// use OpenChecked.
std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& path) {
    return OpenChecked(path).store;
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::OpenInDataDirectory() {
    const auto path = Files::PathInDataDirectory(kFileName);
    return path ? Open(*path) : nullptr;
}

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

// Statements go first: sqlite3_close_v2 keeps a connection alive while any are left. Null ones do
// no harm, so a Prepare that stopped halfway needs no special case.
SqlitePrefsBackend::~SqlitePrefsBackend() {
    for (sqlite3_stmt* stmt : {select_, upsert_, remove_, removeAll_})
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

// Needs the prefs table to exist, since SQLite resolves names while compiling; OpenDatabase has
// created it by then. After a failure the statements already compiled stay in their fields for the
// destructor.
bool SqlitePrefsBackend::Prepare() {
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &select_},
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

std::optional<PrefValue> SqlitePrefsBackend::ReadValue(sqlite3_stmt* row, int column) {
    // The type is asked first, because SQLite leaves it undefined once a column's value has been
    // converted.
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            // Read as 64 bits and then checked, so 3000000000 gives nullopt and not a wrapped int.
            const sqlite3_int64 number = sqlite3_column_int64(row, column);
            if (number < INT_MIN || number > INT_MAX) return std::nullopt;
            return static_cast<int>(number);
        }
        case SQLITE_FLOAT:
            // Apply widens a float to double, which is exact, so every finite float comes back
            // unchanged.
            return static_cast<float>(sqlite3_column_double(row, column));
        case SQLITE_TEXT: {
            // The text call comes before sqlite3_column_bytes, which then gives the length of that
            // same UTF-8 text, embedded zeros included.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            return std::string(text ? text : "", sqlite3_column_bytes(row, column));
        }
        default:  // never written by this store
            return std::nullopt;
    }
}

std::optional<PrefValue> SqlitePrefsBackend::Load(const std::string& key) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `key` must stay alive until
    // the bindings are cleared below.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<PrefValue> value;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        // Copied out while the row is current; the reset invalidates it.
        value = ReadValue(select_, 0);
    } else if (rc != SQLITE_DONE) {
        // A missing key ends in SQLITE_DONE and gives nullopt quietly; a read error also gives
        // nullopt but is logged.
        LogFailure("reading the preference store");
    }
    // A select left without a reset would hold its read transaction open, and the next bind to it
    // would fail with SQLITE_MISUSE.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

int SqlitePrefsBackend::ProbeWrite() {
    static const Change probe{"fangzhen.write-probe", PrefValue(std::string("probe"))};
    // IMMEDIATE takes the write lock at once, so a store that refuses writes can fail here
    // already.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Another process writing just now says nothing about whether the store takes saves.
    if ((rc & 0xff) == SQLITE_BUSY) return SQLITE_OK;
    if (rc != SQLITE_OK) return rc;
    // Apply returns only a bool, so the code is fetched from the connection, before ROLLBACK
    // overwrites it.
    if (!Apply(probe)) rc = sqlite3_extended_errcode(db_);
    Execute("ROLLBACK");
    return rc;
}

// All or nothing: true means that COMMIT succeeded. There is nothing to roll back when BEGIN
// itself fails.
bool SqlitePrefsBackend::Commit(const std::vector<Change>& changes, bool clearFirst) {
    if (!Execute("BEGIN IMMEDIATE")) {
        NoteFailure("starting a save");
        return false;
    }
    bool ok = true;
    if (clearFirst) {
        // The clearing shares the transaction with the new rows, so another reader sees the old
        // content or the new, not an empty store in between.
        ok = sqlite3_step(removeAll_) == SQLITE_DONE;
        sqlite3_reset(removeAll_);
    }
    // Changes are applied in order, so the last one for a key wins; the first failure stops the
    // loop.
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
        ok = Apply(changes[i]);
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        // Noted before ROLLBACK replaces the message. The rollback is needed after a failed COMMIT
        // too, since a busy one leaves the transaction open.
        NoteFailure("saving");
        Execute("ROLLBACK");
    }
    return ok;
}

// A change without a value removes its key. Removing a key that is not there still ends in
// SQLITE_DONE and counts as success.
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
    // Drops the SQLITE_STATIC pointers into the change, which may be gone by the next use of the
    // statement.
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePrefsBackend::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Call it right after the failing step, since sqlite3_errmsg describes the connection's latest
// call.
void SqlitePrefsBackend::LogFailure(const char* what) const {
    Log::Error(std::string("[Prefs] ") + what + " failed: " + sqlite3_errmsg(db_));
}

// Kept for LastFailure and not logged here; the text stays until another failure replaces it.
void SqlitePrefsBackend::NoteFailure(const char* what) {
    lastFailure_ = std::string(what) + ": " + sqlite3_errmsg(db_);
}

}  // namespace engine
