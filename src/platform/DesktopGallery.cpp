/*
 * Lets the user pick a picture through zenity or kdialog, run as a separate process. Open builds
 * the command line, starts the program with its output on a pipe and hands both to a worker
 * thread. There Wait reads the chosen path, reaps the process and calls the answer. The threads
 * share running_, child_ and closed_ under mutex_, and finished_ tells Close that the worker is
 * done. worker_ itself is outside the lock, so Open, Close and destruction belong to one owning
 * thread.
 */
#include "platform/DesktopGallery.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/Log.h"

// Passed on to the chooser, which needs variables such as the display's to open its window.
extern char** environ;

namespace platform {
namespace {

// A chooser's answer is one path; anything longer is not one.
constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
// How long Close lets the chooser end by itself after SIGTERM before it sends SIGKILL.
constexpr auto CLOSE_GRACE = std::chrono::seconds(1);
// The longest wait before Wait looks again whether the chooser has exited while the pipe stays
// quiet.
constexpr int POLL_MILLISECONDS = 100;

std::optional<std::filesystem::path> FindOnSearchPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    // Takes one entry per pass. For /usr/bin::bin:/opt/x the empty entry and the relative bin are
    // passed over, and the two absolute directories are tried in order.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view directory = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Empty entries would mean the working directory; a chooser is never taken from there.
        if (directory.empty() || directory.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(directory) / program;
        // The regular file test is needed because directories commonly pass the X_OK check too.
        // stat follows symbolic links, so a linked program is accepted.
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// File name patterns for a MIME type filter: the picture formats the game decodes.
std::vector<std::string> Patterns(const std::string& mimeFilter) {
    std::vector<std::string> patterns;
    const bool anyImage = mimeFilter == "image/*" || mimeFilter.empty();
    // Both letter cases are listed because pattern matching may depend on case. A filter that
    // matches neither format leaves the list empty, and ChooserCommand then passes no filter.
    if (anyImage || mimeFilter == "image/png") patterns.insert(patterns.end(), {"*.png", "*.PNG"});
    if (anyImage || mimeFilter == "image/jpeg")
        patterns.insert(patterns.end(), {"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"});
    return patterns;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // The closing slash marks it as a directory to start in. A missing or relative HOME falls back
    // to the root.
    return home && *home == '/' ? std::string(home) + "/" : std::string("/");
}

}  // namespace

std::optional<std::vector<std::string>> DesktopGallery::ChooserCommand(
    const std::string& title, const std::string& mimeFilter) {
    const std::vector<std::string> patterns = Patterns(mimeFilter);
    if (auto zenity = FindOnSearchPath("zenity")) {
        std::vector<std::string> command{zenity->string(), "--file-selection", "--title=" + title};
        // zenity wants the label before the patterns and kdialog wants it after them. The
        // arguments go straight to the program without a shell, so spaces and quotes in the title
        // need no escaping.
        if (!patterns.empty()) command.push_back("--file-filter=图片 | " + Joined(patterns));
        return command;
    }
    if (auto kdialog = FindOnSearchPath("kdialog")) {
        std::vector<std::string> command{kdialog->string(), "--title", title, "--getopenfilename",
                                         HomeDirectory()};
        if (!patterns.empty()) command.push_back(Joined(patterns) + "|图片");
        return command;
    }
    return std::nullopt;
}

// The worker uses this object, so it has to be joined before the members go.
DesktopGallery::~DesktopGallery() { Close(); }

bool DesktopGallery::IsAvailable() { return ChooserCommand("", "").has_value(); }

bool DesktopGallery::Open(const std::string& title, const std::string& mimeFilter, Answer answer) {
    {
        std::lock_guard lock(mutex_);
        if (running_) return false;
    }
    // A finished worker still has to be joined, because assigning to a joinable std::thread ends
    // the program.
    if (worker_.joinable()) worker_.join();
    const std::optional<std::vector<std::string>> command = ChooserCommand(title, mimeFilter);
    if (!command) return false;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        engine::Log::Error(std::string("[DesktopGallery] no pipe: ") + std::strerror(errno));
        return false;
    }
    // The chooser gets /dev/null, the pipe's write end as its output and nothing else of ours.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The signal mask is inherited by a new process. Emptying it makes sure that the SIGTERM sent
    // by Close is not blocked there.
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP})
        sigaddset(&signals, signal);
    // Signals ignored here would stay ignored in the chooser, so these are set back to their
    // default action. Mask and defaults take effect only through the flags set next.
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    // The pointers lead into the strings of command, which must stay unchanged until posix_spawn
    // has returned.
    for (const std::string& argument : *command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, which is why strerror is given the result and
    // not errno.
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // With our copy of the write end closed, the pipe can end once the chooser and its helpers
    // have let go of theirs.
    if (failed != 0) {
        ::close(fds[0]);
        engine::Log::Error("[DesktopGallery] cannot start " + (*command)[0] + ": " +
                           std::strerror(failed));
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Set before the worker starts. A chooser that ends at once would otherwise have the
        // worker's final values overwritten here.
        child_ = pid;
        closed_ = false;
        running_ = true;
    }
    worker_ = std::thread([this, pipeFd = fds[0], pid, answer = std::move(answer)]() mutable {
        Wait(pipeFd, pid, std::move(answer));
    });
    return true;
}

void DesktopGallery::Wait(int pipeFd, pid_t pid, Answer answer) {
    std::string output;
    char buffer[4096];
    bool exited = false;
    // Reads until the pipe ends or the chooser is gone (a helper it left may keep the pipe).
    while (true) {
        pollfd watched{pipeFd, POLLIN, 0};
        // Once the exit is known the timeout is 0, so what is already in the pipe is still read,
        // but nothing more is waited for.
        const int ready = ::poll(&watched, 1, exited ? 0 : POLL_MILLISECONDS);
        if (ready > 0) {
            const ssize_t n = ::read(pipeFd, buffer, sizeof buffer);
            if (n > 0) {
                // Past the limit the data is still read but dropped, so the chooser does not block
                // on a full pipe. The size then gets the answer rejected below.
                if (output.size() < MAX_ANSWER_BYTES)
                    output.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        if (ready < 0 && errno == EINTR) continue;
        if (exited || ready < 0) break;
        siginfo_t info{};
        // With WNOHANG, waitid also returns 0 when the process is still running, so the process id
        // has to be compared as well. WNOWAIT leaves the process unreaped, which keeps its id
        // reserved.
        exited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                 info.si_pid == pid;
    }
    ::close(pipeFd);
    // Reaped under the lock, so that Close never signals a process id already reused.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    int status = 0;
    bool closed = false;
    {
        std::lock_guard lock(mutex_);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
        closed = closed_;
    }
    if (!closed) {
        // A chosen file is one absolute path on a line; anything else (a cancel, a failure) is
        // no choice.
        const std::size_t end = output.find('\n');
        // Without a line break the whole output is taken: both /tmp/a.png with a line break and
        // without one give /tmp/a.png.
        std::string path = output.substr(0, end);
        const bool chosen = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !path.empty() &&
                            path.front() == '/' && output.size() < MAX_ANSWER_BYTES;
        if (!chosen) path.clear();
        // Runs on the worker thread while running_ is still true, so an Open called from inside
        // the answer returns false. The answer must not call Close, which would wait for it to
        // finish.
        answer(std::move(path));
    }
    std::lock_guard lock(mutex_);
    // The worker's last step, so once Close sees it no answer can follow.
    running_ = false;
    finished_.notify_all();
}

void DesktopGallery::Close() {
    std::unique_lock lock(mutex_);
    if (running_) {
        closed_ = true;
        // child_ is -1 once the process is reaped, and kill with -1 would reach every process we
        // may signal, hence the check.
        if (child_ > 0) ::kill(child_, SIGTERM);
        // Waiting releases the lock, which the worker needs to reap the process and report that it
        // is done.
        if (!finished_.wait_for(lock, CLOSE_GRACE, [this] { return !running_; })) {
            if (child_ > 0) ::kill(child_, SIGKILL);
            finished_.wait(lock, [this] { return !running_; });
        }
    }
    lock.unlock();
    // Also picks up a worker that finished earlier by itself, since destroying a joinable thread
    // ends the program.
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform
