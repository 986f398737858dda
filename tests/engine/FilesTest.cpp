/*
 * Exercises the data-directory lookup, the file-name check and the read, write and remove calls of
 * Files against real folders on disk. Each test builds a TestWorld first, because its paths lie
 * below that world's data directory and its log shows whether a refusal was reported. The
 * environment belongs to the whole process, so a scoped helper changes it for one block and puts
 * it back at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/TestWorld.h"

using engine::Files;

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv. An unset variable leaves old_ empty, which tells the destructor to unset it
        // again rather than set it to "".
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesTest, DataDirectoryFollowsXdgThenHomeAndIsCreatedPrivate) {
    TestWorld tw;
    // An empty path clears the explicit directory, which would otherwise win over both environment
    // variables.
    Files::SetDataDirectory({});
    const std::filesystem::path root = tw.DataDirectory();
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(Files::DataDirectory(), root / "xdg" / "fangzhen");
        struct stat info {};
        ASSERT_EQ(stat((root / "xdg" / "fangzhen").c_str(), &info), 0);
        // The mask drops the file-type bits of st_mode and leaves the permissions: full access for
        // the owner, none for others.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (root / "home").c_str());
        EXPECT_EQ(Files::DataDirectory(), root / "home" / ".local" / "share" / "fangzhen");
        EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "fangzhen"));
    }
    Files::SetDataDirectory(root / "flag" / "dir");
    EXPECT_EQ(Files::DataDirectory(), root / "flag" / "dir");
    EXPECT_TRUE(std::filesystem::is_directory(root / "flag" / "dir"));
}

TEST(FilesTest, PathInDataDirectoryRefusesNamesThatLeaveIt) {
    TestWorld tw;
    EXPECT_EQ(Files::PathInDataDirectory("avatar_999.png"), tw.DataDirectory() / "avatar_999.png");
    EXPECT_EQ(Files::PathInDataDirectory("头像.png"), tw.DataDirectory() / "头像.png");
    // The explicit length keeps all three bytes; built from the pointer alone, the string would
    // end at the NUL and be the acceptable name "a".
    const std::string withNul("a\0b", 3);
    const std::string_view refused[] = {"",     ".",    "..",  "/etc/passwd", "a/b",
                                        "../x", "a\\b", "x..", withNul};
    for (std::string_view name : refused) {
        EXPECT_EQ(Files::PathInDataDirectory(name), std::nullopt) << name;
    }
    EXPECT_TRUE(tw.Log().Contains(engine::LogLevel::Warning, "refused file name"));
}

TEST(FilesTest, WritesAreWholeAndReadBack) {
    TestWorld tw;
    const auto path = *Files::PathInDataDirectory("avatar_1.png");
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadBytes(path));

    std::vector<std::uint8_t> bytes(100000);
    // The cast wraps modulo 256, so index 37 gives 259 - 256 = 3. The pattern runs through all
    // byte values, zero and line breaks included.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    // Far shorter than the first content, so any old bytes left after the fourth would show up in
    // the comparison.
    const std::vector<std::uint8_t> shorter = {0, 1, 0, 2};
    ASSERT_TRUE(Files::WriteBytes(path, shorter));
    EXPECT_EQ(Files::ReadBytes(path), shorter);
    EXPECT_FALSE(Files::ReadBytes(path, 3));  // over the limit
    EXPECT_EQ(Files::ReadBytes(path, 4), shorter);

    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tw.DataDirectory())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary files left behind

    EXPECT_TRUE(Files::Remove(path));
    EXPECT_FALSE(Files::Exists(path));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(Files::Remove(path));

    EXPECT_FALSE(Files::WriteBytes(tw.DataDirectory() / "no" / "such" / "dir", shorter));
    EXPECT_TRUE(tw.Log().Contains(engine::LogLevel::Error, "cannot write"));
}

TEST(FilesTest, ReadRegularFileReadsOnlyRegularFilesWithinTheLimit) {
    TestWorld tw;
    const std::filesystem::path folder = tw.DataDirectory();
    const std::vector<std::uint8_t> bytes(1000, 7);
    ASSERT_TRUE(Files::WriteBytes(folder / "a.png", bytes));
    std::filesystem::create_symlink(folder / "a.png", folder / "link.png");
    std::filesystem::create_directory(folder / "dir.png");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the refusal has to come without such a wait.
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);

    EXPECT_EQ(Files::ReadRegularFile(folder / "a.png", 1000), bytes);
    EXPECT_EQ(Files::ReadRegularFile(folder / "link.png", 1000), bytes);
    struct Case {
        const char* name;
        std::size_t limit;
        const char* why;
    };
    for (const Case& c : {Case{"a.png", 999, "larger than"}, Case{"dir.png", 1000, "regular"},
                          Case{"fifo.png", 1000, "regular"}, Case{"none.png", 1000, "open"}}) {
        // Fresh for each case, so a reason left by an earlier case cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(Files::ReadRegularFile(folder / c.name, c.limit, &why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
