/*
 * Runs the preference store against real SQLite files in the test world's data directory. Values
 * go in through the static Prefs calls, Save commits them through the installed backend, and
 * reopening the file installs a new backend, so that later reads show what reached the disk.
 * Around that cycle the tests damage, lock, reshape or write-protect the file, or kill a forked
 * child that was using it, and then check which values survived, which files were moved aside and
 * what was logged.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefsBackend.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Joined with append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Join(std::string_view a, int n, std::string_view b = {}) {
    std::string out(a);
    out += std::to_string(n);
    out += b;
    return out;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    std::filesystem::path StorePath() const { return tw.DataDirectory() / "prefs.sqlite3"; }

    // The new store is opened while the previous one is still installed. ASSERT_NE returns from
    // this helper only, so after a failed open the calling test goes on with the old backend.
    void Reopen() {
        auto backend = SqlitePrefsBackend::Open(StorePath());
        ASSERT_NE(backend, nullptr);
        Prefs::SetBackend(std::move(backend));
    }

    // Store files moved aside (their journals not counted).
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(tw.DataDirectory())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TestWorld tw;
};

TEST_F(SqlitePrefsTest, TypedValuesAndAwkwardTextsSurviveAReopen) {
    // Each text serves as key and as value, so quotes, wildcards, SQL and a zero byte must all be
    // handled as plain data. The explicit length 10 keeps the six letters after the zero byte,
    // which the literal alone would lose.
    const std::vector<std::string> texts = {
        "it's \"quoted\"",
        "100% 50%_ _%",
        "'); DROP TABLE prefs; --",
        "SELECT * FROM prefs WHERE key = ?1",
        "黑方 白方 ☺",
        std::string("nul\0inside", 10),
        "",
    };
    Reopen();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Prefs::SetString(texts[i] + "#key", texts[i]);
    }
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetFloat("whole", 3.0f);
    Prefs::SetString("number text", "5");
    ASSERT_TRUE(Prefs::Save());

    Reopen();
    for (const std::string& text : texts)
        EXPECT_EQ(Prefs::GetString(text + "#key", "?"), text);
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 3.0f);
    // The stored type must survive too: a whole float is not an int and numeric text is not a
    // number, so both calls return the default -1.
    EXPECT_EQ(Prefs::GetInt("whole", -1), -1);
    EXPECT_EQ(Prefs::GetInt("number text", -1), -1);
    EXPECT_EQ(tw.Log().Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefsTest, DeletionsAndDeleteAllArePersisted) {
    Reopen();
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("a");
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    // The wipe and the new key go into one Save, in that order; applied the other way round, c
    // would be lost.
    Prefs::DeleteAll();
    Prefs::SetString("c", "3");
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "3");
}

TEST_F(SqlitePrefsTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreUsed) {
    {
        std::ofstream out(StorePath(), std::ios::binary);
        out << "this is not a database, just some player's notes\n";
        for (int i = 0; i < 200; ++i)
            out << "line " << i << '\n';
    }
    const std::string original = ReadText(StorePath());
    Reopen();
    EXPECT_TRUE(tw.Log().Contains(LogLevel::Error, "moved it to"));
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), original);

    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(SqlitePrefsTest, ADamagedDatabaseIsMovedAside) {
    Reopen();
    for (int i = 0; i < 400; ++i) {
        Prefs::SetString(Join("key", i), std::string(200, static_cast<char>('a' + i % 26)));
    }
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetBackend(nullptr);  // closes the store, folding the journal into the file
    // The values alone are 400 x 200 = 80,000 bytes, so a file under 32,768 would mean that the
    // data is still in the journal, where the damage below would miss it.
    ASSERT_GT(std::filesystem::file_size(StorePath()), 8u * 4096u);
    {
        std::fstream file(StorePath(), std::ios::in | std::ios::out | std::ios::binary);
        // Page 1, with the file header and the schema, stays intact, so the file still looks like
        // a database and the damage has to be found inside the table.
        file.seekp(4096);  // the header of the table's root page
        const std::string garbage(3000, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    Reopen();
    EXPECT_TRUE(tw.Log().Contains(LogLevel::Error, "moved it to"));
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_FALSE(Prefs::HasKey("key0"));
    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(Prefs::Save());
}

TEST_F(SqlitePrefsTest, AStoreThatCannotBeCreatedIsReportedNotInvented) {
    EXPECT_EQ(SqlitePrefsBackend::Open(tw.DataDirectory() / "missing" / "prefs.sqlite3"), nullptr);
    EXPECT_TRUE(tw.Log().Contains(LogLevel::Error, "cannot open the preference store"));
}

TEST_F(SqlitePrefsTest, OpensInTheDataDirectory) {
    auto backend = SqlitePrefsBackend::OpenInDataDirectory();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Path(), Files::DataDirectory() / SqlitePrefsBackend::kFileName);
}

// The child saves rounds of ten keys as fast as it can and reports each finished Save; it is
// killed at an arbitrary point. Every reported round must be on disk, and no round may be there
// in part.
TEST_F(SqlitePrefsTest, SavedValuesSurviveSigkillAndASaveIsNeverHalfApplied) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child is a copy of the whole test process, so it leaves through _exit: returning would
    // run the fixture's teardown and the remaining tests a second time.
    if (child == 0) {
        close(fds[0]);
        auto backend = SqlitePrefsBackend::Open(StorePath());
        if (!backend) _exit(2);
        Prefs::SetBackend(std::move(backend));
        for (int round = 1;; ++round) {
            for (int k = 0; k < 10; ++k)
                Prefs::SetInt(Join("k", k), round);
            Prefs::SetString("text", Join("第", round, "轮"));
            if (!Prefs::Save()) _exit(3);
            // Sent only after Save has returned true, so a round number in the pipe stands for a
            // finished save. Writes this small are atomic on a pipe, so the kill cannot leave half
            // a number.
            if (write(fds[1], &round, sizeof round) != sizeof round) _exit(4);
        }
    }
    // While the parent held a write end, the draining loop below would block for ever instead of
    // meeting end of file once the child is dead.
    close(fds[1]);
    int acknowledged = 0;
    while (acknowledged < 40) {
        ASSERT_EQ(read(fds[0], &acknowledged, sizeof acknowledged),
                  static_cast<ssize_t>(sizeof acknowledged));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // Picks up rounds reported between the fortieth and the kill. If 43 was the last one sent, the
    // store must hold 43 or 44; comparing with 40 would fail wrongly.
    for (int round; read(fds[0], &round, sizeof round) == sizeof round;)
        acknowledged = round;
    close(fds[0]);

    Reopen();
    const int stored = Prefs::GetInt("k0", -1);
    EXPECT_GE(stored, acknowledged);
    EXPECT_LE(stored, acknowledged + 1);  // the round in flight may have committed
    // k0 is the yardstick: one save wrote the same round to all ten keys, so a differing key would
    // mean that only part of it was applied.
    for (int k = 1; k < 10; ++k)
        EXPECT_EQ(Prefs::GetInt(Join("k", k), -1), stored);
    EXPECT_EQ(Prefs::GetString("text"), Join("第", stored, "轮"));
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefsTest, UnsavedChangesAreLostOnSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto backend = SqlitePrefsBackend::Open(StorePath());
        if (!backend) _exit(2);
        Prefs::SetBackend(std::move(backend));
        Prefs::SetInt("CoinsBalance", 100);
        Prefs::SetString("MainPlayer", "saved");
        if (!Prefs::Save()) _exit(3);
        Prefs::SetInt("CoinsBalance", 999);
        Prefs::DeleteKey("MainPlayer");
        Prefs::SetInt("Unsaved", 1);
        // Reported only after the unsaved changes are made, so the kill cannot come before them.
        const char ready = 1;
        if (write(fds[1], &ready, 1) != 1) _exit(4);
        // Stays alive until killed, so no exit or destructor gets a chance to save the pending
        // changes.
        pause();
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    Reopen();
    EXPECT_EQ(Prefs::GetInt("CoinsBalance"), 100);
    EXPECT_EQ(Prefs::GetString("MainPlayer"), "saved");
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
}

}  // namespace

namespace {

// Runs SQL on a store file through a connection of its own (another program's view of it).
void RunSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << " in " << sql;
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns "(none)" when the file cannot be opened, the query fails or it has no row, and an empty
// string for NULL. Opening read-only keeps the check from creating a missing file. The text is
// copied before the statement is finalized, which frees it, and the statement is finalized before
// the close, which would otherwise fail as busy.
std::string QueryOne(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "(none)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Root writes any file whatever its mode: the permission checks apply again while this lives.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so they sit in the first of the two structures.
        // Only the effective set is cut; the permitted set keeps them, which is what lets the
        // destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (changed_) syscall(SYS_capset, &header, saved_);
    }

private:
    __user_cap_data_struct saved_[2] = {};
    bool changed_ = false;
};

}  // namespace

// Each of these opens as a database but would refuse or swallow the game's saves, or belongs to
// another program: it is moved aside whole (content untouched) and a fresh store takes saves.
TEST_F(SqlitePrefsTest, StoresOfAnotherShapeAreMovedAsideNotWrittenInto) {
    const struct {
        const char* what;
        const char* sql;
    } shapes[] = {
        {"an extra NOT NULL column",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, extra NOT NULL);"
         "INSERT INTO prefs VALUES ('mark', 1, 'x')"},
        {"a trigger that aborts writes",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO prefs VALUES ('mark', 1);"
         "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a trigger that swallows writes",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO prefs VALUES ('mark', 1);"
         "CREATE TRIGGER drop_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END"},
        {"an integer key",
         "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES (1, 'mark')"},
        {"another program's tables",
         "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
         "INSERT INTO notes VALUES (1, 'mark')"},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        // Closes the previous shape's store before its file is deleted; the files moved aside go
        // too, so the count of one below belongs to this shape.
        Prefs::SetBackend(nullptr);
        for (const auto& aside : MovedAside())
            std::filesystem::remove(aside);
        std::filesystem::remove(StorePath());
        RunSql(StorePath(), std::string("PRAGMA journal_mode=WAL;") + shape.sql);
        // Joins every schema statement into one string, so a changed, dropped or added table or
        // trigger shows up as a difference after the move.
        const std::string schema =
            QueryOne(StorePath(), "SELECT group_concat(sql) FROM sqlite_master");

        Reopen();
        const auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(QueryOne(aside[0], "SELECT group_concat(sql) FROM sqlite_master"), schema);
        Prefs::SetInt("fresh", 7);
        ASSERT_TRUE(Prefs::Save());
        Reopen();
        // Save returning true is not enough: with the IGNORE trigger an insert reports success and
        // stores nothing, so the value is read back from a reopened file.
        EXPECT_EQ(Prefs::GetInt("fresh"), 7);
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

// A damaged store goes aside with its journal files, whatever SQLite would make of them.
TEST_F(SqlitePrefsTest, AStoreMovedAsideTakesItsWalAndShmWithIt) {
    const std::string garbage(5000, '\x17');
    for (const bool emptyStore : {false, true}) {
        SCOPED_TRACE(emptyStore ? "empty store" : "garbage store");
        // Closed first, since SQLite may delete the -wal file when the last connection closes, and
        // that would remove the one planted below.
        Prefs::SetBackend(nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(tw.DataDirectory()))
            std::filesystem::remove(entry.path());
        std::ofstream(StorePath(), std::ios::binary) << (emptyStore ? "" : garbage);
        std::ofstream(StorePath().string() + "-wal", std::ios::binary) << garbage;
        std::ofstream(StorePath().string() + "-shm", std::ios::binary) << garbage.substr(0, 100);

        Reopen();
        const auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0].string() + "-wal"), garbage);
        EXPECT_EQ(ReadText(aside[0].string() + "-shm"), garbage.substr(0, 100));
        Prefs::SetInt("fresh", 1);
        EXPECT_TRUE(Prefs::Save());
    }
}

TEST_F(SqlitePrefsTest, AReadOnlyStoreIsReadAndLeftAlone) {
    Reopen();
    Prefs::SetInt("BoardSize", 0);
    Prefs::SetString("MainPlayer", "玩家");
    ASSERT_TRUE(Prefs::Save());
    // Closing folds the journal into the file, so the bytes read below are the whole store.
    Prefs::SetBackend(nullptr);
    std::filesystem::permissions(StorePath(), std::filesystem::perms::owner_read);
    const std::string before = ReadText(StorePath());

    // Declared after the setup and destroyed when the test body ends, so the capabilities are back
    // before the fixture is torn down.
    const WithoutPermissionOverride asAPlainUser;
    SqlitePrefsBackend::Opening opening = SqlitePrefsBackend::OpenChecked(StorePath());
    EXPECT_EQ(opening.store, nullptr);
    EXPECT_EQ(opening.refusal, SqlitePrefsBackend::Refusal::ReadOnlyFile);
    // The values come back although there is no store; at and get throw if a key is missing or has
    // another type.
    EXPECT_EQ(std::get<int>(opening.values.at("BoardSize")), 0);
    EXPECT_EQ(std::get<std::string>(opening.values.at("MainPlayer")), "玩家");
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(ReadText(StorePath()), before);
    EXPECT_EQ(tw.Log().Count(LogLevel::Error), 0);
    EXPECT_EQ(tw.Log().Count(LogLevel::Warning), 1);
}

// Another program holding the store's write lock: a save gives up within a frame's budget,
// keeps its changes, says so once, and the next save after the lock is gone commits them all.
TEST_F(SqlitePrefsTest, ALockedStoreKeepsChangesForTheNextSave) {
    Reopen();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    // Holds the write lock until the COMMIT below, so every save in the loop meets it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 9; ++i) {
        Prefs::SetInt(Join("setting", i), i);
        EXPECT_FALSE(Prefs::Save());
    }
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(tw.Log().Count(LogLevel::Error), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Reopen();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Prefs::GetInt(Join("setting", i), -1), i);
}
