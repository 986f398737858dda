#include <gtest/gtest.h>
#include <signal.h>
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
    ASSERT_GT(std::filesystem::file_size(StorePath()), 8u * 4096u);
    {
        std::fstream file(StorePath(), std::ios::in | std::ios::out | std::ios::binary);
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
            if (write(fds[1], &round, sizeof round) != sizeof round) _exit(4);
        }
    }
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
    for (int round; read(fds[0], &round, sizeof round) == sizeof round;)
        acknowledged = round;
    close(fds[0]);

    Reopen();
    const int stored = Prefs::GetInt("k0", -1);
    EXPECT_GE(stored, acknowledged);
    EXPECT_LE(stored, acknowledged + 1);  // the round in flight may have committed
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
        const char ready = 1;
        if (write(fds[1], &ready, 1) != 1) _exit(4);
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
