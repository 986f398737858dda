/*
 * Checks tick arithmetic, weekdays, local day keys, ISO text, the calendar clock and the
 * stopwatch. A tick is 100 ns, counted from the start of year 1. The clock and its local offset
 * are static state shared by all callers: a TestWorld fixes them, by default at noon +08:00 on
 * 2026-12-23, and its end sets the clock free again. A test that sets the clock without a world
 * has to clear the override itself.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Calendar.h"
#include "engine/DateTime.h"
#include "support/TestWorld.h"

using engine::Calendar;
using engine::DateTime;

namespace {

TEST(CalendarTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime::FromParts(2026, 12, 23, 0, 0, 0, true).Ticks(), 639335808000000000);
    // The two constants lie 20810 days apart, and 20810 * 864000000000 ticks per day is exactly
    // their difference.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 0, 0, 0, true).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
    // One second past the end of 29 February must be 1 March, which also shows that the leap day
    // of 2024 is accepted.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 23, 59, 59).Ticks() + DateTime::TicksPerSecond,
              DateTime::FromParts(2024, 3, 1).Ticks());
    // Dates that do not exist are refused rather than rolled into the next month.
    EXPECT_EQ(DateTime::FromParts(2026, 2, 29).Ticks(), 0);
    // Refusal shows as zero ticks, the same count as the first instant of year 1.
    EXPECT_EQ(DateTime::FromParts(2026, 4, 31).Ticks(), 0);
    EXPECT_EQ(DateTime::FromParts(2026, 13, 1).Ticks(), 0);

    // These ticks are 0.1234567 s. They leave the second at 9, and Millisecond cuts them to 123.
    const DateTime t = DateTime::FromParts(2026, 12, 23, 21, 7, 9, true).AddTicks(1234567);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 23);
    EXPECT_EQ(t.Hour(), 21);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 123);
}

TEST(CalendarTest, DayOfWeekStartsOnSunday) {
    // Day zero is a Monday, so the weekday equals (days + 1) modulo 7. For example, 2026-12-23 is
    // day 739972, and 739973 modulo 7 leaves 3.
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);             // a Monday
    EXPECT_EQ(DateTime::FromParts(2026, 12, 23).DayOfWeek(), 3);        // Wednesday
    EXPECT_EQ(DateTime::FromParts(2026, 12, 27).DayOfWeek(), 0);        // Sunday
    EXPECT_EQ(DateTime::FromParts(2027, 1, 2, 23, 59).DayOfWeek(), 6);  // Saturday
}

TEST(CalendarTest, LocalDayKeysFollowTheOffsetAcrossMidnight) {
    TestWorld::Options options;
    options.utcNow = DateTime::FromParts(2026, 12, 23, 15, 59, 59, true);  // 23:59:59 at +08:00
    TestWorld tw(options);
    EXPECT_EQ(Calendar::UtcNow().DayKey(), "20261223");
    EXPECT_EQ(Calendar::Now().DayKey(), "20261223");
    EXPECT_EQ(Calendar::Now().Hour(), 23);
    // One second takes local time over midnight while UTC only reaches 16:00:00, so the two day
    // keys now differ.
    tw.AdvanceClock(1);
    EXPECT_EQ(Calendar::Now().DayKey(), "20261224");
    EXPECT_EQ(Calendar::UtcNow().DayKey(), "20261223");
    const DateTime today = Calendar::Today();
    EXPECT_EQ(today.ToIso8601(), "2026-12-24T00:00:00.0000000+08:00");
    // Today is local midnight and carries its offset: 00:00 on the 24th less 8 hours is 16:00 on
    // the 23rd in UTC.
    EXPECT_EQ(today.ToUniversalTime().ToIso8601(), "2026-12-23T16:00:00.0000000Z");
    EXPECT_EQ(Calendar::Now().DayOfWeek(), 4);

    Calendar::SetLocalOffsetMinutes(-5 * 60);  // the same instant is still the 23rd at -05:00
    EXPECT_EQ(Calendar::Now().DayKey(), "20261223");
    EXPECT_EQ(Calendar::Now().Hour(), 11);
    // The local time is 11:00, so 13 hours more lands exactly on midnight, which already belongs
    // to the new day.
    tw.AdvanceClock(13 * 3600.0);
    EXPECT_EQ(Calendar::Now().DayKey(), "20261224");
}

TEST(CalendarTest, IsoTextRoundTrips) {
    TestWorld tw;  // +08:00
    const DateTime local = Calendar::Now().AddTicks(1234567);
    EXPECT_EQ(local.ToIso8601(), "2026-12-23T12:00:00.1234567+08:00");
    // Besides local and UTC values, these cover both ends of the year range and an offset of -330
    // minutes, where the sign must apply to hours and minutes alike (-05:30). The odd last tick
    // would be lost by any rounding.
    const DateTime values[] = {
        local,
        local.ToUniversalTime(),
        DateTime::FromTicks(639335808000000001, false, -(5 * 60 + 30)),
        DateTime::FromParts(1, 1, 1, 0, 0, 0, true),
        DateTime::FromParts(9999, 12, 31, 23, 59, 59, true).AddTicks(9999999),
    };
    for (const DateTime& value : values) {
        const std::string text = value.ToIso8601();
        const auto parsed = DateTime::ParseIso8601(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ticks, value.ticks) << text;
        EXPECT_EQ(parsed->isUtc, value.isUtc) << text;
        EXPECT_EQ(parsed->offsetMinutes, value.offsetMinutes) << text;
        EXPECT_EQ(parsed->ToIso8601(), text);
    }
    // The fraction is read as decimal places, not as a tick count: .5 means 5000000 ticks.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T00:00:00.5Z")->ticks,
              639335808000000000 + 5000000);
    // Text without a zone is taken as local time, so 08:00 at +08:00 is midnight UTC.
    const auto noZone = DateTime::ParseIso8601("2026-12-23T08:00:00");
    ASSERT_TRUE(noZone);
    EXPECT_FALSE(noZone->isUtc);
    EXPECT_EQ(noZone->ToUniversalTime().ticks, 639335808000000000);

    // The parser takes one strict form. Seven fraction digits already reach a single tick, so an
    // eighth is refused, as is a fraction with no digits.
    const char* const invalid[] = {
        "",
        "2026-12-23",
        "2026-12-23 00:00:00Z",
        "2026-02-30T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T00:60:00Z",
        "2026-12-23T00:00:00.Z",
        "2026-12-23T00:00:00.12345678Z",
        "2026-12-23T00:00:00+8:00",
        "2026-12-23T00:00:00+08:00x",
        "2026-12-23T00:00:00z",
        "０２６-12-23T00:00:00Z",
    };
    for (const char* text : invalid)
        EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
}

TEST(CalendarTest, FixedClockMovesOnlyWhenToldAndClearsBackToTheSystem) {
    {
        // The inner block ends the world's life, so the checks after it see the clock without its
        // override.
        TestWorld tw;
        EXPECT_TRUE(Calendar::IsFixed());
        const DateTime start = Calendar::UtcNow();
        EXPECT_EQ(start.ToIso8601(), "2026-12-23T04:00:00.0000000Z");
        tw.Advance(5.0);  // game frames do not move the calendar
        EXPECT_EQ(Calendar::UtcNow(), start);
        tw.AdvanceClock(1.5);
        // 1.5 s is 15000000 ticks.
        EXPECT_EQ(Calendar::UtcNow().ticks - start.ticks, 15000000);
        tw.SetUtcNow(DateTime::FromParts(2027, 1, 1, 0, 0, 0, true));
        EXPECT_EQ(Calendar::Now().DayKey(), "20270101");
    }
    EXPECT_FALSE(Calendar::IsFixed());
    const auto systemNow = std::chrono::system_clock::now().time_since_epoch();
    // Rebuilds the present instant independently: ticks at the Unix epoch plus microseconds times
    // 10.
    const std::int64_t expected =
        621355968000000000 +
        std::chrono::duration_cast<std::chrono::microseconds>(systemNow).count() * 10;
    // Doubles near 6.4e17 lie 128 ticks apart, so the conversion is inexact, but the ten-minute
    // tolerance dwarfs that.
    EXPECT_NEAR(static_cast<double>(Calendar::UtcNow().ticks), static_cast<double>(expected),
                600.0 * DateTime::TicksPerSecond);
    EXPECT_EQ(Calendar::Now().offsetMinutes, Calendar::LocalOffsetMinutesAt(Calendar::UtcNow()));
}

TEST(CalendarTest, StopwatchAccumulatesOnlyWhileRunning) {
    engine::Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    watch.Stop();
    const double stopped = watch.ElapsedSeconds();
    EXPECT_GE(stopped, 0.0);
    // Exact equality holds because a stopped watch returns its stored total and no longer reads
    // the time.
    EXPECT_EQ(watch.ElapsedSeconds(), stopped);
    watch.Start();
    // A second Start adds to the earlier total. Equality is allowed, as the timer may not have
    // moved yet.
    EXPECT_GE(watch.ElapsedSeconds(), stopped);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedSeconds(), 0.0);
    EXPECT_LE(engine::Stopwatch::NowMilliseconds(), engine::Stopwatch::NowMilliseconds());
}

}  // namespace

// StartFrom sets the time but lets it run on, so IsFixed stays false and the result is compared
// within a minute. No TestWorld is used here, so the offset is set by hand.
TEST(CalendarStartFrom, TheClockRunsOnFromTheInstantGiven) {
    engine::Calendar::ClearOverride();
    engine::Calendar::SetLocalOffsetMinutes(8 * 60);
    engine::Calendar::StartFrom(engine::DateTime::FromParts(2026, 12, 19, 9, 30, 0, false, 8 * 60));
    const engine::DateTime now = engine::Calendar::Now();
    EXPECT_FALSE(engine::Calendar::IsFixed());
    EXPECT_EQ(now.DayKey(), "20261219");
    EXPECT_EQ(now.Hour(), 9);
    EXPECT_LT(std::llabs(now.Ticks() - engine::DateTime::FromParts(2026, 12, 19, 9, 30).Ticks()),
              60 * engine::DateTime::TicksPerSecond);
    engine::Calendar::ClearOverride();
}
