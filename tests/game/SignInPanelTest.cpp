// The daily sign-in on a fixed calendar, through the real scene's panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "economy/CoinManager.h"
#include "economy/SignInPanel.h"
#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

using namespace game;
using engine::Prefs;

namespace {

// Noon of a day in December 2026, local time (UTC+8): the 23rd is a Wednesday, the 26th a
// Saturday.
engine::DateTime Noon(int day) { return engine::DateTime::FromParts(2026, 12, day, 4, 0, 0, true); }

// Each test gets a fresh scene and works the panel two ways: by taps, as a player would, and by
// direct calls for claims no tile offers. The cycle lives in three preference keys, which the
// helpers write and read directly, so a test sees what was stored as well as what is shown.
struct SignInTest : ::testing::Test {
    SceneHarness h;

    // The sign-in button is tapped from the main menu, so the startup page has to be gone first.
    void SetUp() override { h.PassStartupPage(); }
    SignInPanel& Panel() { return *h.Scene().signIn; }
    CoinManager& Wallet() { return *h.Scene().wallet; }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void Open() {
        ASSERT_TRUE(h.Tap("signInButton"));
        ASSERT_TRUE(h.Shown("SignInPanel"));
    }
    void Close() {
        ASSERT_TRUE(h.Tap("signInCloseButton"));
        ASSERT_FALSE(h.Shown("SignInPanel"));
    }
    // Has to come before Open, as the panel takes up the stored cycle when it is shown. All three
    // keys are overwritten, so nothing is left from an earlier case.
    void Store(const std::string& last, int index, int consecutive) {
        Prefs::SetString(SignInPanel::LastSignDateKey, last);
        Prefs::SetInt(SignInPanel::DayIndexKey, index);
        Prefs::SetInt(SignInPanel::ConsecutiveDaysKey, consecutive);
    }
    // The tiles a tap would reach, as 1-based days.
    std::vector<int> Tappable() {
        std::vector<int> days;
        for (int i = 0; i < SignInPanel::kTileCount; ++i) {
            if (Panel().dayButtons[i]->IsInteractable()) days.push_back(i + 1);
        }
        return days;
    }
    std::vector<int> Badges() {
        std::vector<int> days;
        for (int i = 0; i < SignInPanel::kTileCount; ++i) {
            if (Panel().dayCheckedBadges[i]->ActiveSelf()) days.push_back(i + 1);
        }
        return days;
    }
    // The fallback of -1 tells a missing key from a stored 0, but not from a stored -1, which one
    // case of the cycle test uses on purpose.
    int Index() { return Prefs::GetInt(SignInPanel::DayIndexKey, -1); }
    int Consecutive() { return Prefs::GetInt(SignInPanel::ConsecutiveDaysKey, -1); }
};

TEST_F(SignInTest, FirstStartOnAWednesdayClaimsDayOneForTenCoins) {
    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{1});
    EXPECT_TRUE(Badges().empty());
    // The label is found by its full path, since each day tile has a dayCoinAmount of its own.
    EXPECT_EQ(h.TextOf("SignInPanel/Content/Panel/dayButton4/dayCoinAmount"), "20");
    ASSERT_TRUE(h.Tap("dayButton1"));
    EXPECT_EQ(Wallet().Balance(), 10);
    EXPECT_EQ(Panel().RewardReason(), "SignIn");
    EXPECT_EQ(h.TextOf("RewardPopup/Content/Panel/amountText"), "+10 金币");
    EXPECT_EQ(h.TextOf("RewardPopup/Content/Panel/descText"), "第1天签到");
    EXPECT_EQ(Prefs::GetString(SignInPanel::LastSignDateKey), "20261223");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Consecutive(), 1);
    EXPECT_EQ(h.TextOf("SignInPanel/Content/Panel/coinText"), "10");
    EXPECT_EQ(Badges(), std::vector<int>{1});
    EXPECT_TRUE(Tappable().empty());

    // A second claim the same day, or out of order, changes nothing.
    Panel().ClaimDay(1);
    // ClaimDay counts from 0: the call before asked for day 2, out of order, and this one repeats
    // day 1.
    Panel().ClaimDay(0);
    EXPECT_EQ(Wallet().Balance(), 10);
    EXPECT_EQ(Index(), 1);
    // The next day, day 2 is due.
    Close();
    // The clock moves while the panel is closed, and the next showing finds the new day.
    h.World().SetUtcNow(Noon(24));
    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{2});
}

TEST_F(SignInTest, TheStoredCycleIsReadOnShowingOnTheCalendarOfTheDay) {
    struct Case {
        const char* name;
        int today;
        std::string last;
        int index, consecutive;
        // The tile expected to be tappable is the stored index modulo 7, plus 1: index 3 gives day
        // 4.
        int due;  // 1-based
        // Values expected after showing: a broken streak is written back as 0 and 0, while an odd
        // index in a live streak stays as stored.
        int indexAfter, consecutiveAfter;
        std::vector<int> badges;
    };
    // The modulo result is not negative: -1 reads as 6, so day 7 is due and days 1 to 6 carry
    // badges; 9 reads as 2, so day 3 is due with two badges.
    const std::vector<Case> cases = {
        {"claimed yesterday", 23, "20261222", 3, 3, 4, 3, 3, {1, 2, 3}},
        {"claimed three days ago: broken", 23, "20261220", 3, 3, 1, 0, 0, {}},
        {"a last date in the future: broken", 23, "20261224", 3, 3, 1, 0, 0, {}},
        {"an unreadable last date: broken", 23, "2026-12-", 3, 3, 1, 0, 0, {}},
        {"an impossible date: broken", 23, "20261340", 2, 2, 1, 0, 0, {}},
        {"a negative index reads modulo 7", 23, "20261222", -1, 6, 7, -1, 6, {1, 2, 3, 4, 5, 6}},
        {"an index past the cycle reads modulo 7", 23, "20261222", 9, 2, 3, 9, 2, {1, 2}},
        {"across a new year", 1, "20261231", 1, 1, 2, 1, 1, {1}},
    };
    // One scene serves all cases, so each must close the panel again for the next Open to show it
    // anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A day of 1 stands for 1 January 2027; the other numbers are days of December 2026.
        h.World().SetUtcNow(c.today == 1 ? engine::DateTime::FromParts(2027, 1, 1, 4, 0, 0, true)
                                         : Noon(c.today));
        Store(c.last, c.index, c.consecutive);
        Open();
        EXPECT_EQ(Tappable(), std::vector<int>{c.due});
        EXPECT_EQ(Index(), c.indexAfter);
        EXPECT_EQ(Consecutive(), c.consecutiveAfter);
        EXPECT_EQ(Badges(), c.badges);
        // Even a broken or unreadable date stays in the store after showing; only the counters are
        // reset.
        EXPECT_EQ(Prefs::GetString(SignInPanel::LastSignDateKey), c.last) << "the date is kept";
        Close();
    }
}

TEST_F(SignInTest, WeekendClaimsAreMultipliedAndRoundedHalfToEven) {
    h.World().SetUtcNow(Noon(26));  // a Saturday
    Store("20261225", 3, 3);
    Open();
    ASSERT_TRUE(h.Tap("dayButton4"));
    // Day 4 is worth 20 and is doubled on the weekend; the tile goes on showing the plain 20.
    EXPECT_EQ(Wallet().Balance(), 40);
    EXPECT_EQ(Panel().RewardReason(), "SignInWeekend");
    EXPECT_EQ(h.TextOf("SignInPanel/Content/Panel/dayButton4/dayCoinAmount"), "20");

    // With 1.5 both products end in exactly one half, which tells the rounding rules apart: 37.5
    // goes up to 38 and 22.5 down to 22, each to the even neighbour. Rounding halves up would give
    // 23 for the second.
    Panel().weekendMultiplier = 1.5f;
    Panel().dayRewards = {25, 15, 10, 20, 20, 30, 30};
    EXPECT_EQ(Panel().RewardFor(0), 38);  // 37.5
    EXPECT_EQ(Panel().RewardFor(1), 22);  // 22.5
    Panel().weekendBonus = false;
    EXPECT_EQ(Panel().RewardFor(0), 25);
}

TEST_F(SignInTest, ClaimingTheLastDayWrapsTheCycleAndLeavesNothingTappableUntilTomorrow) {
    // Index 6 with yesterday's date makes day 7 the due one.
    Store("20261222", 6, 6);
    Open();
    ASSERT_TRUE(h.Tap("dayButton7"));
    EXPECT_EQ(Wallet().Balance(), 30);
    // The index wraps from 6 to 0 while the count of consecutive days goes on to 7. With index 0
    // no badge is left, and only the stored date keeps day 1 from being claimed on the same day.
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Consecutive(), 7);
    EXPECT_TRUE(Tappable().empty());
    EXPECT_TRUE(Badges().empty());
    Close();
    h.World().SetUtcNow(Noon(24));
    Open();
    EXPECT_EQ(Tappable(), std::vector<int>{1});
}

TEST_F(SignInTest, WithoutRewardDaysNothingIsTappableOrWritten) {
    // Emptied before opening, so that the first showing already meets an empty list.
    Panel().dayRewards.clear();
    Open();
    EXPECT_TRUE(Tappable().empty());
    // Clearing the log makes sure the error found below comes from ClaimDay and not from opening
    // the panel.
    h.World().Log().Clear();
    Panel().ClaimDay(0);
    EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Error, "dayRewards"));
    EXPECT_FALSE(Prefs::HasKey(SignInPanel::LastSignDateKey));
    EXPECT_FALSE(Prefs::HasKey(SignInPanel::DayIndexKey));
    EXPECT_EQ(Wallet().Balance(), 0);
}

TEST_F(SignInTest, WithoutAWalletTheDayStillCounts) {
    Open();
    // The wallet goes away while the panel is open. Wallet() must not be used after this line, so
    // the test checks the log and the stored day, not a balance.
    h.World().World().DestroyImmediate(Wallet().GetSceneObject());
    Panel().ClaimDay(0);
    EXPECT_TRUE(h.World().Log().Contains("[CoinService] CoinManager 缺失"));
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Prefs::GetString(SignInPanel::LastSignDateKey), "20261223");
}

TEST_F(SignInTest, MaintenanceCommandsRewriteTheCycleAndRefreshAShownPanel) {
    Open();
    Panel().SimulateSignedYesterday();
    // The date is the day before the fixture's 23rd, and the open panel offers day 2 without being
    // shown again.
    EXPECT_EQ(Prefs::GetString(SignInPanel::LastSignDateKey), "20261222");
    EXPECT_EQ(Tappable(), std::vector<int>{2});
    Panel().SimulateBreakStreak();  // three days ago: reset at once, as the panel is shown
    EXPECT_EQ(Prefs::GetString(SignInPanel::LastSignDateKey), "20261220");
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Consecutive(), 0);
    EXPECT_EQ(Tappable(), std::vector<int>{1});
    Close();
    Panel().ResetSignInDataForTesting();
    // Looks into the harness's store itself, where a count of 0 means the key is gone, not merely
    // set to 0 or to an empty text.
    const auto& saved = h.World().Prefs().Stored();
    for (const char* key :
         {SignInPanel::LastSignDateKey, SignInPanel::DayIndexKey, SignInPanel::ConsecutiveDaysKey})
        EXPECT_EQ(saved.count(key), 0u) << key;
}

}  // namespace
