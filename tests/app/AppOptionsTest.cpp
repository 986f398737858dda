/*
 * Checks how command-line flags are read, above all which values are refused. Parse wraps the real
 * parser, and the tests go through tables of argument lists, looking at both the result and the
 * flag named in the error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using app::ParseAppOptions;

// The message is copied out on success as well, so a caller's string does not keep an earlier
// error.
std::optional<app::AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string message;
    auto options = ParseAppOptions(args, message);
    if (error) *error = message;
    return options;
}

TEST(AppOptions, NumbersAreReadAlikeByEveryFlag) {
    // Spaces, signs and trailing text are refused everywhere, not by some flags only.
    const std::vector<std::vector<std::string>> refused = {
        {"--seed", " 2"},
        {"--seed", "+2"},
        {"--seed", "2 "},
        {"--seed", "-1"},
        {"--seed", "0x10"},
        {"--seed", "18446744073709551616"},
        {"--window", " 540x960"},
        {"--window", "+540x960"},
        {"--window", "540x960 "},
        {"--window", "99x960"},
        {"--window", "540x8193"},
        {"--safe-area", "0,0,nan,100"},
        {"--safe-area", "0,0,inf,1"},
        {"--safe-area", "+0,0,10,10"},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0] << " '" << args[1] << "'";
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begin with the flag.
        EXPECT_EQ(error.rfind(args[0], 0), 0u) << error;
    }
    // This is 2^64 - 1, the largest 64-bit value; the table above refuses the number one higher.
    const auto widest = Parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(widest);
    EXPECT_EQ(*widest->seed, 18446744073709551615ull);
}

TEST(AppOptions, TheSafeAreaMustLieInsideTheWindow) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    // Position plus size decides: 900 + 61 = 961 exceeds a height of 960, and 700 + 21 = 721 a
    // width of 720. The accepted 720x1280 case names the window last, so the comparison has to
    // wait until all flags are read.
    const std::vector<Case> cases = {
        {{"--safe-area", "0,60,540,840"}, true},
        {{"--safe-area", "0,0,540,960"}, true},
        {{"--safe-area", "0,0,541,960"}, false},  // the default window is 540x960
        {{"--safe-area", "10,900,100,61"}, false},
        {{"--safe-area", "0,0,720,1280", "--window", "720x1280"}, true},
        {{"--window", "720x1280", "--safe-area", "700,0,21,10"}, false},
        {{"--safe-area", "0,0,0,10"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Parse(c.args, &error).has_value(), c.accepted) << c.args[1] << ": " << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("--safe-area"), std::string::npos);
        }
    }
}

}  // namespace
