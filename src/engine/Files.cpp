/*
 * Locates the folder the game keeps its own files in, and reads, writes and removes whole files.
 * The folder is a process-wide override when one is set, otherwise it is worked out again from the
 * environment at each call. PathInDataDirectory turns a bare name into a path there, creating the
 * folder on the way, and the read and write functions then take that path or one from elsewhere.
 * File errors come back as an empty path, none or false, and some are logged as well.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

// Holds the folder set by SetDataDirectory, which assigns through the returned reference. An empty
// path means that there is no override.
std::filesystem::path& OverrideDirectory() {
    static std::filesystem::path directory;
    return directory;
}

// An unset or empty HOME falls back to the user's password entry, and then to the current
// directory, so the result is never empty because of the environment alone.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG_DATA_HOME and are ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "fangzhen";
    return HomeDirectory() / ".local" / "share" / "fangzhen";
}

// Missing folders are created with mode 0700, as the XDG base directory rules ask.
bool CreateDirectories(const std::filesystem::path& directory) {
    std::error_code error;
    if (std::filesystem::is_directory(directory, error)) return true;
    // Parents come first, because mkdir makes one level only. The recursion ends at an existing
    // folder, at a relative name without a parent, or at the root, whose parent is itself.
    if (directory.has_parent_path() && directory.parent_path() != directory &&
        !CreateDirectories(directory.parent_path())) {
        return false;
    }
    if (::mkdir(directory.c_str(), 0700) == 0) return true;
    // EEXIST can mean that another process made the folder after the check above, which counts as
    // success. The second test still rejects a plain file of that name.
    return errno == EEXIST && std::filesystem::is_directory(directory, error);
}

// A write may take only part of the data, so the loop goes on from `done`. A call interrupted by a
// signal is repeated, and an empty span succeeds without writing.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path Files::DataDirectoryLocation() {
    return OverrideDirectory().empty() ? DefaultDataDirectory() : OverrideDirectory();
}

std::filesystem::path Files::DataDirectory() {
    const std::filesystem::path directory = DataDirectoryLocation();
    if (!CreateDirectories(directory)) {
        Log::Error("[Files] cannot create the data directory " + directory.string() + ": " +
                   std::strerror(errno));
        return {};
    }
    return directory;
}

void Files::SetDataDirectory(std::filesystem::path directory) {
    OverrideDirectory() = std::move(directory);
}

// The ".." test matches anywhere in the name, so "a..b" is refused too. The explicit length 3 is
// what puts the NUL character into the refused set, since a plain literal would end before it.
std::optional<std::filesystem::path> Files::PathInDataDirectory(std::string_view name) {
    const bool refused =
        name.empty() || name == "." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
        name.find("..") != std::string_view::npos;
    if (refused) {
        Log::Warning("[Files] refused file name '" + std::string(name) + "'");
        return std::nullopt;
    }
    const std::filesystem::path directory = DataDirectory();
    if (directory.empty()) return std::nullopt;
    return directory / std::string(name);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path,
                                                          std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto n = static_cast<std::size_t>(in.gcount());
        // Tested before the append, so the vector never grows past maxBytes. The last, short read
        // sets the stream's fail state, but gcount still reports its bytes and they are kept.
        if (bytes.size() + n > maxBytes) return std::nullopt;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // Reaching the end of the file leaves the bad bit clear, so only a real read error discards
    // the content here.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Files::ReadRegularFile(const std::filesystem::path& path,
                                                                std::size_t maxBytes,
                                                                std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::string("cannot open: ") + std::strerror(errno));
    struct stat info {};
    // The check uses the open descriptor and not the path, so it describes the very file that is
    // read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The reported size is only a first guess. The loop reads until read returns 0, so a file that
    // grew or shrank since fstat still gives the bytes actually read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        // One byte more than the size, to notice a file that grew meanwhile.
        if (done == bytes.size()) bytes.resize(std::min(maxBytes + 1, done + 64 * 1024));
        // Reached when the buffer is already at maxBytes + 1 and full. With maxBytes 100, a 101st
        // byte makes `done` 101, the resize changes nothing, and the size check after the loop
        // refuses the file.
        if (done == bytes.size()) break;
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return refuse("cannot read: " + reason);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    bytes.resize(done);
    return bytes;
}

bool Files::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep concurrent writers of one target on separate temporary
    // files, and O_EXCL refuses to reuse a leftover one. Being in the target's folder keeps the
    // rename within one file system.
    const std::string temp =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("[Files] cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once because close may overwrite errno. The log below uses this value when writing
    // or flushing failed, and the current errno when close or rename did.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("[Files] cannot write " + path.string() + ": " +
                   std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    // The new content is already in place by now, so a failure to open or flush the folder does
    // not change the result.
    if (const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> Files::WhyNotReplaceable(const std::filesystem::path& path) {
    if (path.empty()) return "the path is empty";
    struct stat info;
    // lstat looks at the link itself, so a symbolic link is reported even when it points to a
    // regular file. Only ENOENT means that the place is free; other errors are returned as the
    // reason.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return path.string() + ": " + std::strerror(errno);
    }
    const char* kind = nullptr;
    switch (info.st_mode & S_IFMT) {
        case S_IFREG:
            return std::nullopt;
        case S_IFLNK:
            kind = "a symbolic link";
            break;
        case S_IFDIR:
            kind = "a directory";
            break;
        case S_IFIFO:
            kind = "a FIFO";
            break;
        case S_IFSOCK:
            kind = "a socket";
            break;
        default:
            kind = "a device";
            break;
    }
    return path.string() + " is " + kind + ", not a regular file";
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    // Errors count as "does not exist". Links are followed, so a link whose target is missing
    // gives false.
    return std::filesystem::exists(path, error);
}

bool Files::Remove(const std::filesystem::path& path) {
    std::error_code error;
    // Removing a missing path sets no error, hence true. An empty directory is removed as well,
    // while one with content gives an error and false.
    std::filesystem::remove(path, error);
    return !error;
}

}  // namespace engine
