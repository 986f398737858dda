/*
 * Checks the text formatter through three entry points: TryFormatList with a ready list of
 * arguments, TryFormat with the arguments in the call, and Format, which yields text even for a
 * bad pattern. A table pairs patterns and arguments with the exact expected text, and a second
 * list holds patterns that must give no result. The last test covers what Format does instead of
 * failing: it returns the pattern as it stands and logs a warning.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/Log.h"

using engine::FormatArg;

namespace {

// One row of the table: a pattern, the arguments its numbered items refer to, and the exact text
// they must form.
struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(FormatTest, FormsTable) {
    // Rounding works on the shortest decimal text, not the binary value: 1.005 is stored slightly
    // below 1.005, yet F2 gives 1.01. P0 turns 0.125 into 12.5 and then 13%. A result that rounds
    // to zero loses its sign, so -0.04 with F1 is 0.0. A comma after the last digit place divides
    // by 1000, so 1234567 becomes 1235. Alignment counts characters rather than UTF-8 bytes: 黑方 in
    // width 3 gets one space. Too small a width never cuts the text.
    const Case cases[] = {
        // plain items, reuse and order
        {"{0}", {5}, "5"},
        {"{1}-{0}-{1}", {1, "x"}, "x-1-x"},
        {"请{0}移除，还需 {1} 枚。", {"黑方", 2}, "请黑方移除，还需 2 枚。"},
        {"no items", {}, "no items"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {static_cast<std::int8_t>(-3)}, "-3"},
        {"{0}{1}", {true, false}, "TrueFalse"},
        {"{0}", {'c'}, "c"},
        // shortest round-trip text of floats and doubles
        {"{0}", {0.8f}, "0.8"},
        {"{0}", {3.0}, "3"},
        {"{0}", {-0.5}, "-0.5"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {1.0f / 3.0f}, "0.33333334"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {-0.0}, "0"},
        {"{0} {0:F2}", {std::numeric_limits<double>::quiet_NaN()}, "NaN NaN"},
        {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        // D
        {"{0:D2}", {5}, "05"},
        {"{0:D2}", {123}, "123"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:d}", {7}, "7"},
        {"{0:D2}:{1:D2}", {9, 5}, "09:05"},
        // F and N (half away from zero on the shortest digits)
        {"{0:F1}", {2.25}, "2.3"},
        {"{0:F1}", {-2.25}, "-2.3"},
        {"{0:F1}", {0.05f}, "0.1"},
        {"{0:F2}", {1.005}, "1.01"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {0.4}, "0"},
        {"{0:F2}", {3}, "3.00"},
        {"{0:F}", {1.5}, "1.50"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F1}", {9.96}, "10.0"},
        {"{0:F3}", {1e-7}, "0.000"},
        {"{0:F1}秒", {12345.678f}, "12345.7秒"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        // P: times 100, decimals, "%" with no space
        {"{0:P1}", {0.8f}, "80.0%"},
        {"{0:P0}", {0.125}, "13%"},
        {"{0:P2}", {1}, "100.00%"},
        {"{0:P1}", {0.0}, "0.0%"},
        {"{0:P0}", {0.995}, "100%"},
        {"{0:P}", {0.5}, "50.00%"},
        {"{0:P1}", {-0.0123}, "-1.2%"},
        {"({0:P1})", {2.0f / 3.0f}, "(66.7%)"},
        // custom patterns
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {7.6}, "08"},
        {"游戏时长：{0:00}分{1:00}秒", {3, 7}, "游戏时长：03分07秒"},
        {"{0:0.0}", {12.34}, "12.3"},
        {"{0:0.0}", {5}, "5.0"},
        {"{0:0.0}", {-1.25}, "-1.3"},
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0.0}", {0.96f}, "1.0"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2}, "2"},
        {"{0:#.0#}", {0.25}, ".25"},
        {"{0:.00}", {1.5}, "1.50"},
        {"{0:#}", {0}, ""},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0.0}", {999.96}, "1,000.0"},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:0秒}", {5}, "5秒"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#00}", {5}, "#05"},
        {"{0:00-00}", {1234}, "12-34"},
        // alignment
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0, 4:D2}]", {7}, "[  07]"},
        {"[{0,3}]", {"黑方"}, "[ 黑方]"},
        {"[{0,1}]", {"abc"}, "[abc]"},
        // braces
        {"{{0}}", {}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"a}}b{{", {}, "a}b{"},
        // formats do not apply to texts and bools
        {"{0:D2}", {"ab"}, "ab"},
        {"{0:F2}", {true}, "True"},
    };
    for (const Case& c : cases) {
        const auto result = engine::TryFormatList(c.pattern, c.args);
        // Fatal, because the next line dereferences the result and an empty one must not be read.
        // The pattern is streamed to identify the failing row.
        ASSERT_TRUE(result) << c.pattern;
        EXPECT_EQ(*result, c.expected) << c.pattern;
    }
}

TEST(FormatTest, MalformedPatternsAreFailures) {
    // Most entries break the syntax, but some are well formed and fail on the arguments 2.5 and 1:
    // {2} and {3} point past the last one, and {0:D2} wants a whole number where item 0 is 2.5.
    const char* const patterns[] = {
        "{",      "}",       "{x}",        "{3}",           "{-1}",    "{}",       "{0",
        "{0:D2",  "a } b",   "{0,}",       "{0,x}",         "{ 0}",    "{0{}",     "{0:F1{",
        "{2}",    "{0:D2}",  "{0:E2}",     "{0:X}",         "{0:0;0}", "{0:F100}", "{0:G5}",
        "{0:'0}", "{0:0\\}", "{0:0.0E+0}", "{99999999999}",
    };
    for (const char* pattern : patterns) {
        EXPECT_FALSE(engine::TryFormat(pattern, 2.5, 1)) << pattern;
    }
    // With no arguments at all, even index 0 is out of range.
    EXPECT_FALSE(engine::TryFormat("{0}"));
}

TEST(FormatTest, FormatShowsAMalformedPatternUnchangedWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Format("{0}分{1:D2}", 3, 4), "3分04");
    // Counted before the first malformed pattern, so it shows that a good pattern logs nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(engine::Format("剩余 {0 枚", 3), "剩余 {0 枚");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "剩余 {0 枚"));
    // A well-formed item with an index out of range is treated like broken syntax: the pattern
    // comes back unchanged.
    EXPECT_EQ(engine::Format("{3}", std::string("a")), "{3}");
}

}  // namespace
