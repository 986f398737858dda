/*
 * Takes an exclusive, non-blocking lock on a file in the data folder and hands it to the caller as
 * an object. The descriptor is the lock: it stays open as long as that object lives.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Attempt DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Attempt attempt;
    const std::filesystem::path path = folder / kFileName;
    // O_CLOEXEC: a program the game starts (a file dialog) must not keep the folder locked.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        attempt.error = path.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int rc;
    // A signal can interrupt the call without deciding the lock, so it is tried again.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::InUse;
        } else {
            attempt.error = path.string() + ": " + std::strerror(error);
        }
        return attempt;
    }
    attempt.outcome = Outcome::Locked;
    attempt.lock.reset(new DataFolderLock(fd));
    return attempt;
}

// Closing the descriptor gives up the lock; the file itself stays in the folder.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
