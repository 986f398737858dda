#pragma once

#include <sys/types.h>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Gallery.h"

namespace platform {

// The phone's gallery on a desktop: the desktop's own file chooser, the first of `zenity` and
// `kdialog` found on the search path. The chooser is its own process, started with an argument
// vector (never through a shell) and inheriting only /dev/null and a pipe for its answer, so the
// window goes on drawing while it is open. A worker thread waits for the answer.
class DesktopGallery : public engine::GalleryBackend {
public:
    DesktopGallery() = default;
    // Ends a chooser still open.
    ~DesktopGallery() override;
    DesktopGallery(const DesktopGallery&) = delete;
    DesktopGallery& operator=(const DesktopGallery&) = delete;

    bool IsAvailable() override;
    bool Open(const std::string& title, const std::string& mimeFilter, Answer answer) override;
    void Close() override;

    // The chooser program and its arguments for a pick, or none without a chooser program.
    static std::optional<std::vector<std::string>> ChooserCommand(const std::string& title,
                                                                  const std::string& mimeFilter);

private:
    // On the worker: waits for the chooser to finish and answers.
    void Wait(int pipeFd, pid_t pid, Answer answer);

    std::mutex mutex_;
    std::condition_variable finished_;
    pid_t child_ = -1;     // while the chooser has not been reaped
    bool closed_ = false;  // Close came: no answer
    bool running_ = false;
    std::thread worker_;
};

}  // namespace platform
