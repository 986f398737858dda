#pragma once

#include <signal.h>
#include <sys/resource.h>

// While it exists, writes beyond `bytes` fail as on a full disk: the file size limit refuses
// them even for root (which permissions would not stop).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t previous_;
};
