/*
 * Checks which destinations WritePng accepts: a new path or an existing regular file is written,
 * while a link, a pipe, a folder or an empty path is refused with an error and left as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Sprite.h"
#include "platform/sdl/ScreenshotFile.h"
#include "support/TestWorld.h"

namespace {

using platform::ScreenshotFile;

// Reads the whole file as raw bytes; one that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScreenshotFile, ReplacesOnlyARegularFileAndNeverFollowsALink) {
    TestWorld tw;
    const std::filesystem::path dir = tw.DataDirectory();
    const engine::Sprite picture("shot", 4, 4);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(dir / "target.txt") << "keep me";
    std::filesystem::create_symlink(dir / "target.txt", dir / "link.png");
    // An ordinary open for writing on a pipe without a reader blocks, so a writer that failed to
    // check first could hang here.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");

    for (const std::string& path : {(dir / "link.png").string(), (dir / "fifo.png").string(),
                                    (dir / "folder.png").string(), std::string()}) {
        const platform::ScreenshotResult result = ScreenshotFile::WritePng(picture, path);
        EXPECT_FALSE(result.success) << path;
        EXPECT_NE(result.error.find(path.empty() ? "empty" : "not a regular file"),
                  std::string::npos)
            << result.error;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_EQ(ReadText(dir / "target.txt"), "keep me");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.png"));

    std::ofstream(dir / "old.png") << "an older screenshot";
    for (const char* name : {"old.png", "new.png"}) {
        EXPECT_TRUE(ScreenshotFile::WritePng(picture, (dir / name).string()).success) << name;
        // A PNG signature has the letters PNG in its bytes 1 to 3, so the old text must have been
        // replaced.
        EXPECT_EQ(ReadText(dir / name).substr(1, 3), "PNG") << name;
    }
}

}  // namespace
