#include "engine/Gallery.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

struct GalleryState {
    GalleryBackend* backend = nullptr;
    Gallery::Callback callback;  // set while a pick is under way
    std::mutex mutex;            // guards what follows: the answer arrives from any thread
    std::uint64_t pick = 0;      // numbers the picks, so a late answer of a closed one is dropped
    std::string answer;
    std::atomic<bool> answered{false};
};

GalleryState& State() {
    static GalleryState state;
    return state;
}

}  // namespace

// A derived backend has closed its chooser by now; only the pick under way is forgotten.
GalleryBackend::~GalleryBackend() {
    GalleryState& s = State();
    if (s.backend != this) return;
    s.backend = nullptr;
    s.callback = nullptr;
    std::lock_guard lock(s.mutex);
    ++s.pick;
    s.answered = false;
}

Gallery::PickResult Gallery::PickImage(const std::string& title, const std::string& mimeFilter,
                                       Callback callback) {
    GalleryState& s = State();
    if (s.callback) return PickResult::AlreadyOpen;
    if (!s.backend || !s.backend->IsAvailable()) return PickResult::Unavailable;
    std::uint64_t pick = 0;
    {
        std::lock_guard lock(s.mutex);
        pick = ++s.pick;
        s.answered = false;
        s.answer.clear();
    }
    s.callback = std::move(callback);
    const bool opened = s.backend->Open(title, mimeFilter, [pick](std::string path) {
        GalleryState& state = State();
        std::lock_guard lock(state.mutex);
        if (pick != state.pick || state.answered) return;
        state.answer = std::move(path);
        state.answered = true;
    });
    if (!opened) {
        s.callback = nullptr;
        std::lock_guard lock(s.mutex);
        ++s.pick;
        Log::Warning("[Gallery] the picture chooser could not be started");
        return PickResult::Unavailable;
    }
    return PickResult::Opened;
}

bool Gallery::IsOpen() { return static_cast<bool>(State().callback); }

bool Gallery::IsAvailable() {
    GalleryState& s = State();
    return s.backend && s.backend->IsAvailable();
}

void Gallery::Close() {
    GalleryState& s = State();
    if (!s.callback) return;
    s.callback = nullptr;
    {
        std::lock_guard lock(s.mutex);
        ++s.pick;
        s.answered = false;
    }
    if (s.backend) s.backend->Close();
}

void Gallery::DeliverAnswer() {
    GalleryState& s = State();
    if (!s.answered.load(std::memory_order_acquire)) return;
    std::string path;
    {
        std::lock_guard lock(s.mutex);
        path = std::move(s.answer);
        s.answer.clear();
        s.answered = false;
    }
    // Taken out first: the callback may start the next pick.
    Callback callback = std::move(s.callback);
    s.callback = nullptr;
    if (callback) callback(path);
}

GalleryBackend* Gallery::SetBackend(GalleryBackend* backend) {
    Close();
    return std::exchange(State().backend, backend);
}

}  // namespace engine
