/*
 * Tests picking an image, first with a fake backend and then with the desktop backend running
 * small shell scripts in place of the real chooser programs. A pick opens a chooser, its answer
 * may arrive on another thread, and a world step hands it to the callback on the main thread. The
 * tests therefore step frames before they look at the recorded answers. An empty path means
 * cancelled, while a pick that was closed gives no answer at all. The scripts leave their
 * arguments, process id or inherited descriptors in files that the tests read back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Gallery.h"
#include "platform/DesktopGallery.h"
#include "support/FakeGallery.h"
#include "support/TestWorld.h"

namespace {

using engine::Gallery;

// Records each answer with the thread it came on. The callback captures this object by pointer, so
// it must stay alive and in place while a pick can still answer.
struct Answers {
    std::vector<std::string> paths;
    std::vector<std::thread::id> threads;
    Gallery::Callback Callback() {
        return [this](const std::string& path) {
            paths.push_back(path);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST(GalleryTest, TheAnswerComesOnceOnTheMainThreadAtTheNextFrame) {
    TestWorld world;
    FakeGallery fake;
    Answers answers;
    ASSERT_EQ(Gallery::PickImage("选择头像", "image/*", answers.Callback()),
              Gallery::PickResult::Opened);
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].title, "选择头像");
    EXPECT_EQ(fake.requests[0].mimeFilter, "image/*");

    // A second press while the chooser is open does nothing.
    EXPECT_EQ(Gallery::PickImage("选择头像", "image/*", answers.Callback()),
              Gallery::PickResult::AlreadyOpen);
    EXPECT_EQ(fake.requests.size(), 1u);

    // The join ensures that the choice was made before the next check, so the empty list shows a
    // held-back answer and not one that is merely late.
    std::thread([&] { fake.Choose("/photos/a.jpg"); }).join();
    EXPECT_TRUE(answers.paths.empty()) << "answers wait for the main thread";
    world.Step();
    // The second step would deliver a duplicate if the answer were not dropped after the first.
    world.Step();
    ASSERT_EQ(answers.paths, std::vector<std::string>{"/photos/a.jpg"});
    EXPECT_EQ(answers.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(Gallery::IsOpen());

    // A cancel is an empty answer; then the next pick may start.
    ASSERT_EQ(Gallery::PickImage("选择头像", "image/*", answers.Callback()),
              Gallery::PickResult::Opened);
    fake.Choose("");
    world.Step();
    EXPECT_EQ(answers.paths, (std::vector<std::string>{"/photos/a.jpg", ""}));
}

TEST(GalleryTest, AClosedPickNeverAnswersAndNoChooserMeansUnavailable) {
    TestWorld world;
    Answers answers;
    // No backend has been set up yet in this test, so the pick is refused at once.
    EXPECT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()),
              Gallery::PickResult::Unavailable);
    {
        FakeGallery fake;
        fake.available = false;
        EXPECT_FALSE(Gallery::IsAvailable());
        EXPECT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()),
                  Gallery::PickResult::Unavailable);
        fake.available = true;
        ASSERT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()),
                  Gallery::PickResult::Opened);
        Gallery::Close();
        EXPECT_EQ(fake.closes, 1);
        EXPECT_FALSE(Gallery::IsOpen());
        // Gives an answer of the closed pick the chance to arrive; the final check on the paths
        // would catch it.
        world.Step();
        // A chooser still open when its backend goes away is forgotten too.
        ASSERT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()),
                  Gallery::PickResult::Opened);
    }
    world.Step();
    EXPECT_TRUE(answers.paths.empty());
    EXPECT_FALSE(Gallery::IsOpen());
}

// Stand-in chooser programs in a folder put first on the search path.
class DesktopGalleryTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X characters in place, so it needs a writable buffer. PATH then holds
    // nothing but the new folder, which keeps a zenity or kdialog installed on the machine from
    // being found.
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fangzhen-gallery-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", folder_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    // A program that writes its arguments, one per line, and which of the file descriptors given
    // are open, then runs `then`.
    void StandIn(const std::string& name, const std::string& then, int watchedFd = -1) {
        std::ofstream script(folder_ / name);
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
               << (folder_ / "args").string() << "'\n";
        // $$ is the script's own process id, so the test looks at the descriptors the script was
        // started with. The fds file appears only if the watched one is open.
        if (watchedFd >= 0)
            script << "[ -e /proc/$$/fd/" << watchedFd << " ] && echo leaked > '"
                   << (folder_ / "fds").string() << "'\n";
        // Comes last, so the arguments are already on disk when the chooser answers, and the
        // script's exit status is that of this command.
        script << then << "\n";
        // Flushes the script and gives up the write handle; Linux refuses to execute a file that
        // is still open for writing.
        script.close();
        std::filesystem::permissions(folder_ / name, std::filesystem::perms::owner_all);
    }

    std::vector<std::string> Arguments() const {
        std::ifstream in(folder_ / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Steps frames until an answer came or the time is up.
    static std::optional<std::string> AwaitAnswer(TestWorld& world, Answers& answers,
                                                  double seconds = 10) {
        // Uses the steady clock so that a change of the system time cannot shorten or stretch the
        // wait; the default of 10 seconds becomes 10000 ms.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (answers.paths.empty() && std::chrono::steady_clock::now() < until) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // No value means that time ran out, which keeps it apart from the empty string of a
        // cancelled pick.
        if (answers.paths.empty()) return std::nullopt;
        return answers.paths.front();
    }

    std::filesystem::path folder_;
    std::string oldPath_;
};

TEST_F(DesktopGalleryTest, ZenityGetsItsArgumentsVerbatimAndNothingOfOurs) {
    TestWorld world;
    platform::DesktopGallery desktop;
    Gallery::SetBackend(&desktop);
    // Not close-on-exec: only the spawn's own closing keeps it from the chooser.
    const int ours = ::open("/dev/null", O_RDONLY);
    // Numbers 0 to 2 are the standard streams, which a child may rightly hold open; only a higher
    // number makes the leak check meaningful.
    ASSERT_GE(ours, 3);
    StandIn("zenity", "echo /home/p/照片 1.jpg", ours);
    // Both programs are present, so an answer of /wrong would mean that kdialog was preferred to
    // zenity.
    StandIn("kdialog", "echo /wrong");

    Answers answers;
    // Full of characters that a shell would expand or split on. The title must come back exactly
    // as written in the second argument.
    const std::string title = "选择头像 $(touch pwned) `id`; \"x\"";
    ASSERT_EQ(Gallery::PickImage(title, "image/*", answers.Callback()),
              Gallery::PickResult::Opened);
    EXPECT_EQ(AwaitAnswer(world, answers), "/home/p/照片 1.jpg");
    ::close(ours);

    const std::vector<std::string> args = Arguments();
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[0], "--file-selection");
    EXPECT_EQ(args[1], "--title=" + title);
    EXPECT_EQ(args[2], "--file-filter=图片 | *.png *.PNG *.jpg *.jpeg *.JPG *.JPEG");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "fds")) << "the chooser inherited our file";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopGalleryTest, KdialogServesWithoutZenityAndACancelIsAnEmptyAnswer) {
    TestWorld world;
    platform::DesktopGallery desktop;
    Gallery::SetBackend(&desktop);
    // The folder is still empty here. Availability changes as soon as the script exists, with the
    // same backend object, so the lookup is not fixed at construction.
    EXPECT_FALSE(Gallery::IsAvailable());
    StandIn("kdialog", "exit 1");
    EXPECT_TRUE(Gallery::IsAvailable());

    Answers answers;
    ASSERT_EQ(Gallery::PickImage("选择头像", "image/*", answers.Callback()),
              Gallery::PickResult::Opened);
    EXPECT_EQ(AwaitAnswer(world, answers), "");
    const std::vector<std::string> args = Arguments();
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "--title");
    EXPECT_EQ(args[1], "选择头像");
    EXPECT_EQ(args[2], "--getopenfilename");
    // kdialog takes the patterns first and the label after the bar, the reverse of the order in
    // zenity's filter.
    EXPECT_EQ(args[4], "*.png *.PNG *.jpg *.jpeg *.JPG *.JPEG|图片");
}

TEST_F(DesktopGalleryTest, AnswersThatAreNoPathAreCancels) {
    struct Case {
        const char* then;
    };
    // The three cases are a path that is not absolute, a good path spoiled by a non-zero exit
    // status, and a program killed by a signal before it printed anything.
    for (const Case& c :
         {Case{"echo relative/path.png"}, Case{"echo /x.png; exit 3"}, Case{"kill -9 $$"}}) {
        TestWorld world;
        platform::DesktopGallery desktop;
        Gallery::SetBackend(&desktop);
        StandIn("zenity", c.then);
        Answers answers;
        ASSERT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()),
                  Gallery::PickResult::Opened);
        EXPECT_EQ(AwaitAnswer(world, answers), "") << c.then;
    }
}

TEST_F(DesktopGalleryTest, AChooserStillOpenIsEndedOnClose) {
    TestWorld world;
    platform::DesktopGallery desktop;
    Gallery::SetBackend(&desktop);
    // exec replaces the shell with sleep under the same process id, so the id in the file is that
    // of the program to be ended. The full path is needed because PATH has no sleep.
    StandIn("zenity", "echo $$ > '" + (folder_ / "pid").string() + "'; exec /bin/sleep 60");
    Answers answers;
    ASSERT_EQ(Gallery::PickImage("t", "image/*", answers.Callback()), Gallery::PickResult::Opened);
    // Waits for the script to start, at most 400 rounds of at least 5 ms each, about two seconds.
    for (int i = 0; i < 400 && !std::filesystem::exists(folder_ / "pid"); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(folder_ / "pid");
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid);
    world.Step();
    EXPECT_TRUE(Gallery::IsOpen());

    const auto start = std::chrono::steady_clock::now();
    Gallery::Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Signal 0 delivers nothing and only asks whether the process exists. A dead child that nobody
    // has waited for still counts as existing, so Close must also have reaped it.
    EXPECT_NE(::kill(pid, 0), 0) << "the chooser is still running";
    world.Step();
    EXPECT_TRUE(answers.paths.empty());
}

}  // namespace
