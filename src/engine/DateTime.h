#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A point in time as a count of 100-ns ticks since 0001-01-01T00:00:00 of its own zone: UTC, or
// local time with the UTC offset it was taken with. Comparisons compare ticks, as the game's
// stored instants do.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    std::int64_t ticks = 0;
    bool isUtc = false;
    int offsetMinutes = 0;  // 0 for UTC

    static DateTime FromTicks(std::int64_t ticks, bool isUtc, int offsetMinutes = 0);
    // Civil date and time; out-of-range parts give 0001-01-01.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, bool isUtc = false, int offsetMinutes = 0);

    std::int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    // Midnight of the same day, same zone.
    DateTime Date() const;
    DateTime AddTicks(std::int64_t delta) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;  // with the calendar's local offset

    // "yyyyMMdd".
    std::string DayKey() const;
    // Round-trip text: "2026-12-23T10:15:30.1234567+08:00", or "...Z" for UTC.
    std::string ToIso8601() const;
    // Accepts the round-trip text above (fraction of 0 to 7 digits, "Z" or "+hh:mm"/"-hh:mm",
    // or no zone for local time).
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

}  // namespace engine
