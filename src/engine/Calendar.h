#pragma once

#include <cstdint>
#include <optional>

#include "engine/DateTime.h"

namespace engine {

// The wall clock. Tests fix "now" and move it; otherwise the system clock is read.
class Calendar {
public:
    static DateTime UtcNow();
    static DateTime Now();    // local
    static DateTime Today();  // local midnight
    // The UTC offset of local time, in minutes (the fixed one when set, else the system's now).
    static int LocalOffsetMinutes();
    // The offset of local time at that instant (the fixed one when set; else the system's, which
    // differs from today's across daylight-saving changes).
    static int LocalOffsetMinutesAt(const DateTime& instant);

    // Freezes the clock at this UTC instant until cleared or moved.
    static void SetFixedUtcNow(const DateTime& utc);
    static void SetLocalOffsetMinutes(int minutes);
    static void AdvanceSeconds(double seconds);  // moves a fixed clock; ignored otherwise
    // The system clock keeps running, but from this instant on (a clock set on the device).
    static void StartFrom(const DateTime& instant);
    static void ClearOverride();  // back to the system clock and offset
    static bool IsFixed();
};

// Monotonic elapsed time in milliseconds.
class Stopwatch {
public:
    static std::int64_t NowMilliseconds();
    static double NowSeconds();

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    std::int64_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;

private:
    bool running_ = false;
    double startSeconds_ = 0;
    double accumulatedSeconds_ = 0;
};

}  // namespace engine
