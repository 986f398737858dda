/*
 * Supplies the current date and time and measures elapsed time. The calendar functions share one
 * process-wide override record, which can freeze the clock, shift it, or replace the system's
 * local offset. UtcNow applies the freeze or shift, and local times are derived from its result.
 * The stopwatch reads the steady clock instead, so no override affects it.
 */
#include "engine/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Ticks are 100 ns units counted from 0001-01-01; this is 719162 days × 864,000,000,000 ticks, the
// count at 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// When `fixed` is set utcTicks is the time and shiftTicks is ignored; otherwise the reverse. The
// offset works independently of both.
struct Override {
    bool fixed = false;
    std::int64_t utcTicks = 0;
    std::int64_t shiftTicks = 0;  // added to the running system clock
    std::optional<int> offsetMinutes;
};

Override& State() {
    static Override state;
    return state;
}

std::int64_t SystemUtcTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

// tm_gmtoff is in seconds east of UTC, daylight saving included: 28800 gives 480.
int SystemOffsetMinutes(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

DateTime Calendar::UtcNow() {
    const Override& s = State();
    return DateTime::FromTicks(s.fixed ? s.utcTicks : SystemUtcTicks() + s.shiftTicks, true);
}

DateTime Calendar::Now() { return UtcNow().ToLocalTime(); }

DateTime Calendar::Today() { return Now().Date(); }

int Calendar::LocalOffsetMinutes() {
    const Override& s = State();
    return s.offsetMinutes ? *s.offsetMinutes : SystemOffsetMinutes(std::time(nullptr));
}

// The instant is converted with the offset it carries, so ToLocalTime can call this without
// recursion.
int Calendar::LocalOffsetMinutesAt(const DateTime& instant) {
    const Override& s = State();
    if (s.offsetMinutes) return *s.offsetMinutes;
    const std::int64_t utcTicks = instant.ToUniversalTime().ticks;
    return SystemOffsetMinutes(
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / DateTime::TicksPerSecond));
}

void Calendar::SetFixedUtcNow(const DateTime& utc) {
    State().fixed = true;
    State().utcTicks = utc.ToUniversalTime().ticks;
}

void Calendar::SetLocalOffsetMinutes(int minutes) { State().offsetMinutes = minutes; }

// Fractions of a tick are dropped; 1.5 adds 15,000,000 ticks, and a negative value moves the clock
// back.
void Calendar::AdvanceSeconds(double seconds) {
    if (State().fixed) {
        State().utcTicks += static_cast<std::int64_t>(seconds * DateTime::TicksPerSecond);
    }
}

// Stores only the difference: started from 12:00 when the system says 10:00, it reads 12:05 at
// 10:05.
void Calendar::StartFrom(const DateTime& instant) {
    State().fixed = false;
    State().shiftTicks = instant.ToUniversalTime().ticks - SystemUtcTicks();
}

void Calendar::ClearOverride() { State() = Override{}; }

bool Calendar::IsFixed() { return State().fixed; }

std::int64_t Stopwatch::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Stopwatch::NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starting a running stopwatch keeps its first start time, so nothing already measured is lost.
void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startSeconds_ = NowSeconds();
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulatedSeconds_ += NowSeconds() - startSeconds_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    accumulatedSeconds_ = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

// Adds the run in progress to the finished ones, so it can be read without stopping.
double Stopwatch::ElapsedSeconds() const {
    return accumulatedSeconds_ + (running_ ? NowSeconds() - startSeconds_ : 0.0);
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    return static_cast<std::int64_t>(ElapsedSeconds() * 1000.0);
}

}  // namespace engine
