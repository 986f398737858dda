#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended sequence waits for.
enum class WaitKind {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    Until,
    Sequence,
    AnimationFrame
};

struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double until = 0;            // GameSeconds / RealSeconds: the clock value to reach
    std::uint64_t sequence = 0;  // Sequence: the id of the sequence to outlive
    std::function<bool()> predicate;
    long long frame = 0;  // the frame in which the wait began; a wait never ends in that frame
};

// A timed sequence: a coroutine started on a component with Component::StartSequence. It runs
// synchronously up to its first wait and is resumed by the world between frames. Parameters are
// copied into the coroutine frame, so pass values, not references to temporaries.
class Sequence {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a per-thread cache of freed frames of the same size class: a match
        // starts a few hundred short sequences.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started sequence. A handle of a finished or stopped sequence is inert.
struct SequenceHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    // True while the sequence has not finished and was not stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};
WaitAwaiter MakeTimedWait(WaitKind kind, double seconds);
}  // namespace detail

// Waits this many seconds of game time (scaled by Time::timeScale).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return detail::MakeTimedWait(WaitKind::GameSeconds, seconds);
}
// Waits this many seconds of real time.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
    return detail::MakeTimedWait(WaitKind::RealSeconds, seconds);
}
// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// The same, for animations that only change what is seen and step by Time::deltaTime: a
// headless run may skip the frames in between (World::SecondsUntilNextWake does not count it).
detail::WaitAwaiter AnimationFrame();
// Resumes at the end of the current frame (the next one when already at the end of a frame).
detail::WaitAwaiter EndOfFrame();
// Resumes in the first later frame in which the predicate holds (checked after Update).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resumes once the other sequence has finished or was stopped.
detail::WaitAwaiter WaitFor(SequenceHandle other);

}  // namespace engine
