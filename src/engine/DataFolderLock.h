#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One running copy of the game per data folder: an advisory lock (flock) on a lock file in the
// folder, held for as long as this object lives and released by the system when the process ends,
// however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "fangzhen.lock";

    enum class Outcome { Locked, InUse, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<DataFolderLock> lock;  // set when Locked
        std::string error;                     // the system's reason when Failed
    };

    // Never waits: a folder another process holds is InUse at once.
    static Attempt Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
