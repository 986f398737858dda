/*
 * Covers the rules that decide whether a slot may be watched, and the state they rest on: a
 * last-watched time and a count for the UTC day, stored as JSON per slot. Tests put that text in
 * the store before Build, then ask the slot manager and the service, which must agree. The rest
 * covers the maintenance reset, damaged state, and the cooldown and reward texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "AdTestScene.h"
#include "ads/AdDebugTools.h"
#include "ads/CooldownText.h"
#include "engine/Calendar.h"
#include "engine/DateTime.h"
#include "engine/Prefs.h"

using namespace game::ads;
using engine::DateTime;
using engine::Prefs;

namespace {

// 2026-12-23T04:00:00Z, the test world's now.
const DateTime kNow = DateTime::FromParts(2026, 12, 23, 4, 0, 0, true);

// Has the same members in the same order as the game writes them, since some tests compare the
// stored text as a whole.
std::string StateText(std::int64_t ticks, int count) {
    return "{\"SlotId\":\"slot\",\"LastWatchedTicks\":" + std::to_string(ticks) +
           ",\"TodayWatchCount\":" + std::to_string(count) + "}";
}

struct AvailabilityCase {
    const char* name;
    std::function<void(AdSlotConfig&)> configure;
    // When empty the key is never written, as for a player who has not seen the slot.
    std::optional<std::string> stored;  // "AdSlot_slot" before start-up
    bool canWatch;
    std::optional<std::string> reason;
    AdAvailability availability;
};

// Watches placed ten minutes back are past the 5-minute cooldown, so in those cases the limits
// alone decide. A watch dated three days ahead, as after a clock change, blocks for 05:00 and not
// for three days and five minutes.
TEST(AdSlotAvailability, LimitsCooldownsAndDaysDecideWhetherASlotMayBeWatched) {
    const std::int64_t now = kNow.Ticks();
    const std::int64_t minute = 60 * DateTime::TicksPerSecond;
    // The test clock stands at 04:00 UTC, so one day back is surely on another UTC day and its 3
    // watches no longer count.
    const std::int64_t yesterday = kNow.AddDays(-1).Ticks();
    const AvailabilityCase cases[] = {
        {"never watched", nullptr, std::nullopt, true, std::nullopt, AdAvailability::Available},
        {"disabled", [](AdSlotConfig& c) { c.IsEnabled = false; }, std::nullopt, false,
         "该广告位暂不可用", AdAvailability::Disabled},
        {"daily limit 0", [](AdSlotConfig& c) { c.DailyLimit = 0; }, std::nullopt, false,
         "今日次数已用完", AdAvailability::LimitExceeded},
        {"daily limit -1 never blocks", [](AdSlotConfig& c) { c.DailyLimit = -1; },
         StateText(now - 10 * minute, 99), true, std::nullopt, AdAvailability::Available},
        {"total limit 2 of daily 5",
         [](AdSlotConfig& c) {
             c.DailyLimit = 5;
             c.TotalLimit = 2;
         },
         StateText(now - 10 * minute, 2), false, "观看总次数已用完", AdAvailability::LimitExceeded},
        {"default cooldown", nullptr, StateText(now, 1), false, "冷却中：05:00",
         AdAvailability::Cooldown},
        {"90-minute cooldown reads total minutes",
         [](AdSlotConfig& c) { c.cooldownSeconds = 90 * 60; }, StateText(now, 1), false,
         "冷却中：90:00", AdAvailability::Cooldown},
        {"limit reached yesterday is free after UTC midnight",
         [](AdSlotConfig& c) { c.DailyLimit = 3; }, StateText(yesterday, 3), true, std::nullopt,
         AdAvailability::Available},
        {"a watch in the future counts as now: one cooldown at most", nullptr,
         StateText(now + 3 * DateTime::TicksPerDay, 1), false, "冷却中：05:00",
         AdAvailability::Cooldown},
    };
    for (const AvailabilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdSlotConfig slot = AdTestScene::DefaultSlot();
        if (c.configure) c.configure(slot);
        // The service is asked first: it must reset the day itself.
        for (bool serviceFirst : {true, false}) {
            AdTestScene scene(slot);
            if (c.stored) Prefs::SetString("AdSlot_slot", *c.stored);
            scene.Build();
            if (serviceFirst) {
                EXPECT_EQ(scene.mock->CheckAvailability("slot"), c.availability);
            }
            EXPECT_EQ(scene.slots->CanWatch("slot"), c.canWatch);
            EXPECT_EQ(scene.slots->GetCannotWatchReason("slot"), c.reason);
            if (!serviceFirst) {
                EXPECT_EQ(scene.mock->CheckAvailability("slot"), c.availability);
            }
        }
    }
}

TEST(AdSlotAvailability, UnconfiguredSlotsAndAMissingAssetAreNotWatchable) {
    AdTestScene scene;
    scene.Build();
    EXPECT_EQ(scene.slots->GetCannotWatchReason("other"), "广告位未配置");
    EXPECT_EQ(scene.mock->CheckAvailability("other"), AdAvailability::NotFound);
    // Without a config even a known slot counts as not configured, and the calls must cope with
    // the null.
    scene.slots->SetConfig(nullptr);
    EXPECT_FALSE(scene.slots->CanWatch("slot"));
    EXPECT_EQ(scene.slots->GetCannotWatchReason("slot"), "广告位未配置");
    scene.slots->MarkWatched("slot");
    EXPECT_EQ(scene.Stored("AdSlot_slot"), "<none>");
}

TEST(AdSlotState, AWatchIsStoredAtOnceAndCountsOnTheDayItEnds) {
    AdTestScene scene;
    // Two watches yesterday; this one began before UTC midnight and ends after it.
    Prefs::SetString("AdSlot_slot", StateText(kNow.AddDays(-1).Ticks(), 2));
    scene.Build();
    scene.slots->MarkWatched("slot");
    // The count restarts at 1 and does not go on to 3, as yesterday's 2 watches are dropped when
    // the new one is recorded.
    EXPECT_EQ(scene.Stored("AdSlot_slot"), StateText(kNow.Ticks(), 1));
    EXPECT_EQ(scene.slots->GetSlotState("slot")->TodayWatchCount, 1);

    scene.world.AdvanceClock(299.5);
    // Half a second is left. The text rounds down to 00:00, yet the slot is still blocked, so the
    // text must not be used to decide.
    EXPECT_EQ(scene.slots->GetCannotWatchReason("slot"), "冷却中：00:00");
    scene.world.AdvanceClock(0.5);
    // Exactly 300 s after the watch the slot is free: the end of the cooldown belongs to the free
    // time.
    EXPECT_TRUE(scene.slots->CanWatch("slot"));
}

TEST(AdSlotState, AskingEveryFrameWritesNothingUntilSomethingChanges) {
    AdTestScene scene;
    Prefs::SetString("AdSlot_slot", StateText(kNow.Ticks() - DateTime::TicksPerSecond, 1));
    Prefs::Save();
    scene.Build();
    // Taken after Build, so anything saved during start-up is not held against the hundred frames.
    const auto saves = scene.world.Prefs().CommitCount();
    for (int frame = 0; frame < 100; ++frame) {
        scene.slots->CanWatch("slot");
        scene.slots->GetCannotWatchReason("slot");
        // A slot that isn't configured must not create and save a state by being asked about.
        scene.slots->CanWatch("never");
    }
    EXPECT_EQ(scene.world.Prefs().CommitCount(), saves);
}

// The maintenance reset: every configured slot's stored state and the ad data keys go, other
// keys stay, the slots are free at once and the store is saved.
TEST(AdDebugTools, TheRuntimeResetForgetsEveryStoredSlotAndFreesIt) {
    AdSlotConfig limited = AdTestScene::DefaultSlot();
    // One watch now blocks the slot twice, by limit and by cooldown, so the reset must clear both
    // to free it.
    limited.DailyLimit = 1;
    AdTestScene scene(limited);
    scene.config.adSlots.push_back(AdSlotConfig("other", AdType::RewardedVideo, 0, -1, -1, true));
    // The scene built its lookup with one slot, so the one added afterwards is unknown until this
    // runs.
    scene.config.RebuildLookup();
    Prefs::SetString("AdData", "{}");
    Prefs::SetString("AdDataLastReset", "1");
    // Stands for the player's other data, which the reset must leave alone.
    Prefs::SetString("CoinsBalance", "20");
    scene.Build();
    scene.slots->MarkWatched("slot");
    ASSERT_FALSE(scene.slots->CanWatch("slot"));
    const int commits = scene.world.Prefs().CommitCount();

    // The result is 2, one for each configured slot, though only "slot" was watched.
    EXPECT_EQ(AdDebugTools::ResetAdDataRuntime(), 2);
    for (const char* key : {"AdSlot_slot", "AdSlot_other", "AdData", "AdDataLastReset"})
        EXPECT_EQ(scene.Stored(key), "<none>") << key;
    EXPECT_EQ(scene.Stored("CoinsBalance"), "20");
    EXPECT_TRUE(scene.slots->CanWatch("slot"));
    EXPECT_EQ(scene.slots->GetSlotState("slot")->TodayWatchCount, 0);
    EXPECT_GT(scene.world.Prefs().CommitCount(), commits);
    // Looks at the committed store and not the live values, so the removal would survive a
    // restart.
    EXPECT_FALSE(scene.world.Prefs().Stored().count("AdSlot_slot"));
}

TEST(AdSlotState, DamagedStoredStateIsSetAsideAndTheSlotStartsFresh) {
    const struct {
        const char* name;
        // A function, because one case stores an int under the key where the others store text.
        std::function<void()> store;
    } cases[] = {
        {"not JSON", [] { Prefs::SetString("AdSlot_slot", "{oops"); }},
        {"wrong member type",
         [] { Prefs::SetString("AdSlot_slot", "{\"TodayWatchCount\":\"3\"}"); }},
        {"JSON null", [] { Prefs::SetString("AdSlot_slot", "null"); }},
        {"negative ticks", [] { Prefs::SetString("AdSlot_slot", StateText(-5, 1)); }},
        {"ticks past the calendar",
         [] { Prefs::SetString("AdSlot_slot", StateText(4'000'000'000'000'000'000, 1)); }},
        {"an int key", [] { Prefs::SetInt("AdSlot_slot", 7); }},
    };
    // 4'000'000'000'000'000'000 fits in 64 bits and parses well, so only a range check on the
    // ticks can reject it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestScene scene;
        c.store();
        Prefs::Save();
        scene.Build();
        EXPECT_TRUE(scene.slots->CanWatch("slot"));
        EXPECT_EQ(scene.slots->GetSlotState("slot")->LastWatchedTicks, 0);
        // The log must name the key, so that the damaged slot can be found.
        EXPECT_TRUE(scene.world.Log().Contains("AdSlot_slot"));
        EXPECT_TRUE(Prefs::HasKey("AdSlot_slot.damaged.1"));
        // A new watch writes good state under the normal key and must not touch the copy set
        // aside.
        scene.slots->MarkWatched("slot");
        EXPECT_EQ(scene.Stored("AdSlot_slot"), StateText(kNow.Ticks(), 1));
        EXPECT_TRUE(Prefs::HasKey("AdSlot_slot.damaged.1"));
    }
}

// Fractions are dropped, so 299.4 gives 04:59. Minutes don't roll over into hours: 5400 s are
// 90:00, and 360000 s need four digits. Negative time shows as 00:00.
TEST(CooldownText, ShowsTotalMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{300, "05:00"}, {299.4, "04:59"}, {5400, "90:00"},       {59.99, "00:59"},
                 {0, "00:00"},   {-3, "00:00"},    {6000 * 60, "6000:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatCooldown(c.seconds), c.text) << c.seconds;
}

TEST(AdSlotConfig, PreviewsNameTheReward) {
    AdSlotConfig slot = AdTestScene::DefaultSlot();
    // The default slot names no reward, so it gets the general text.
    EXPECT_EQ(slot.GetRewardPreview(), "观看广告获得奖励");
    slot.RewardType = RewardType::Coin;
    slot.coinAmount = 20;
    EXPECT_EQ(slot.GetRewardPreview(), "20 金币");
    slot.RewardType = RewardType::Skin;
    // A skin slot without an id still needs a readable preview; the name and days appear once they
    // are set.
    EXPECT_EQ(slot.GetRewardPreview(), "皮肤奖励");
    slot.skinId = "stone_jade";
    slot.skinDays = 3;
    EXPECT_EQ(slot.GetRewardPreview(), "皮肤: stone_jade (3 天)");
    // The default slot's cooldown is 300 s, the five minutes that the 05:00 texts above count
    // from.
    EXPECT_DOUBLE_EQ(slot.Cooldown(), 300.0);
}

}  // namespace
