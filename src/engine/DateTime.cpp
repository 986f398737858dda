/*
 * Converts between tick counts, calendar fields and text. A value holds the ticks of its own clock
 * reading plus a UTC flag or an offset in minutes, so fields are read straight from the ticks and
 * the offset matters only when converting or printing. The calendar arithmetic goes through day
 * numbers counted from 1970, shifted by kEpochDays to the tick origin. Only ToLocalTime and text
 * without a zone ask Calendar for an offset.
 */
#include "engine/DateTime.h"

#include <cstdio>

#include "engine/Calendar.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days; the adjustment makes negative years round down instead
    // of toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the formula gives 0 for 1 March and (153 + 2) / 5 = 31 for 1 April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. For day 0, era is 4, yoe 369 and doy 306; mp 10 then means
// January, so the year 1969 is raised to 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - kEpochDays);
}

std::int64_t TimeOfDay(std::int64_t ticks) { return ticks % DateTime::TicksPerDay; }

// The range must lie within the text. On failure `out` may hold a partial number, so callers use
// it only after success.
bool ParseDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// A UTC value always gets offset 0, whatever was passed.
DateTime DateTime::FromTicks(std::int64_t ticks, bool isUtc, int offsetMinutes) {
    return DateTime{ticks, isUtc, isUtc ? 0 : offsetMinutes};
}

// Impossible fields give ticks 0 rather than an error; ParseIso8601 relies on that. The month is
// checked before DaysInMonth, which uses it as an array index.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             bool isUtc, int offsetMinutes) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return FromTicks(0, isUtc, offsetMinutes);
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return FromTicks(days * TicksPerDay + seconds * TicksPerSecond, isUtc, offsetMinutes);
}

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks) / (3600 * TicksPerSecond)); }
// At 13:45:30 the day has run 825 minutes, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks) / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(ticks) / 10'000 % 1000); }
// Sunday is 0. Day 719162, 1970-01-01, gives 719163 % 7 = 4, a Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return AddTicks(-TimeOfDay(ticks)); }

// Flag and offset are carried over unchanged, so moving a local value across a daylight-saving
// change keeps its old offset.
DateTime DateTime::AddTicks(std::int64_t delta) const {
    return FromTicks(ticks + delta, isUtc, offsetMinutes);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(static_cast<std::int64_t>(seconds * TicksPerSecond));
}

// A day is exactly 24 hours here; fractions count, so 0.5 adds twelve hours.
DateTime DateTime::AddDays(double days) const {
    return AddTicks(static_cast<std::int64_t>(days * TicksPerDay));
}

// Local ticks already include the offset, so it is subtracted: 08:00 at +480 becomes 00:00 UTC.
DateTime DateTime::ToUniversalTime() const {
    if (isUtc) return *this;
    return FromTicks(ticks - offsetMinutes * kTicksPerMinute, true);
}

// Goes through UTC first so that the offset is the one valid at that instant, and stores it in the
// result.
DateTime DateTime::ToLocalTime() const {
    const DateTime utc = ToUniversalTime();
    const int offset = Calendar::LocalOffsetMinutesAt(utc);
    return FromTicks(utc.ticks + offset * kTicksPerMinute, false, offset);
}

// Uses the value's own clock, so one instant can have different keys in UTC and local time. Zero
// padding makes text order match date order.
std::string DateTime::DayKey() const {
    const Civil c = CivilOf(ticks);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", c.year, c.month, c.day);
    return buffer;
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilOf(ticks);
    const std::int64_t tod = TimeOfDay(ticks);
    char buffer[48];
    // The seven decimals are the ticks within the second, so ParseIso8601 reads them back without
    // loss.
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year,
                          c.month, c.day, Hour(), Minute(), Second(),
                          static_cast<long long>(tod % TicksPerSecond));
    if (isUtc) {
        std::snprintf(buffer + n, sizeof buffer - n, "Z");
    } else {
        // The sign is printed separately, since dividing a negative offset would put a minus on
        // both parts: -90 becomes "-01:30".
        const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                      off / 60, off % 60);
    }
    return buffer;
}

// Reads the fixed 19-character date and time, then an optional fraction, then an optional zone.
// The zone only labels the clock reading and does not shift it: "12:00:00+08:00" stays at 12:00
// with offset 480.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test comes first because the separators are read at fixed positions.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || !ParseDigits(text, 0, 4, year) ||
        !ParseDigits(text, 5, 2, month) || !ParseDigits(text, 8, 2, day) ||
        !ParseDigits(text, 11, 2, hour) || !ParseDigits(text, 14, 2, minute) ||
        !ParseDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    DateTime parsed = FromParts(year, month, day, hour, minute, second);
    // Ticks 0 is how FromParts reports an impossible date such as 30 February, but midnight of
    // 0001-01-01 is also 0, so that date is let through.
    if (parsed.ticks == 0 && (year != 1 || month != 1 || day != 1)) return std::nullopt;
    std::size_t pos = 19;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::int64_t fraction = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Seven digits reach down to one tick; an eighth is refused rather than rounded.
            if (digits == 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales the fraction up to ticks: ".25" is read as 25 and becomes 2,500,000.
        for (; digits < 7; ++digits)
            fraction *= 10;
        parsed.ticks += fraction;
    }
    // Without a zone the text is taken as local time, with the offset Calendar reports now.
    if (pos == text.size()) {
        parsed.offsetMinutes = Calendar::LocalOffsetMinutes();
        return parsed;
    }
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        parsed.isUtc = true;
        return parsed;
    }
    int offH, offM;
    // Requiring exactly six characters refuses trailing text and makes the later index valid.
    // "-05:30" gives -330.
    if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':' &&
        ParseDigits(text, pos + 1, 2, offH) && ParseDigits(text, pos + 4, 2, offM) && offH < 24 &&
        offM < 60) {
        parsed.offsetMinutes = (text[pos] == '-' ? -1 : 1) * (offH * 60 + offM);
        return parsed;
    }
    return std::nullopt;
}

}  // namespace engine
