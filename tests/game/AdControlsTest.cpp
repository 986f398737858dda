/*
 * Plays simulated ads through a whole scene and checks what the player would see and receive:
 * button and panel texts, the cover, coins, skins and stored data. Most steps tap a control,
 * advance frame time past the two seconds an ad lasts, then read the texts and the balance. Frame
 * time and the calendar are separate here: Advance runs frames and fades, while cooldowns and days
 * move only with AdvanceClock. Configs made inside a test are locals, and the slot manager that
 * points to them lives in the harness, so a test hands it a null config before its own goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "SceneHarness.h"
#include "ads/AdButtonController.h"
#include "ads/AdConfig.h"
#include "ads/AdPanelController.h"
#include "ads/AdPlaybackOverlay.h"
#include "ads/AdResult.h"
#include "ads/AdRewardButton.h"
#include "ads/AdRewardDisplay.h"
#include "ads/AdRewardManager.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "ads/MockAdService.h"
#include "economy/CoinManager.h"
#include "economy/DailyCounter.h"
#include "economy/StoreInventoryRecord.h"
#include "economy/StoreService.h"
#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace game::ads;
using game::CoinManager;

namespace {

// The menu button's slot, which pays 20 coins and has a cooldown of 300 s.
constexpr const char* kSlot = "reward_double_coins";

// Members are built in the order they are declared, so the harness must stay above the reference
// into its scene.
struct AdControlsTest : ::testing::Test {
    SceneHarness harness;
    const game::scene::AdsBuilder::AdSystem& ads = harness.Scene().ads;
    // Decides how the next ad ends: 0.1 succeeds, 0.85 is skipped by the user and 0.95 fails.
    float draw = 0.1f;  // a success

    AdControlsTest() {
        harness.PassStartupPage();
        // The lambda reads the member when the service draws, so a test can change the outcome
        // between two ads by assigning draw.
        ads.service->drawSource = [this] { return draw; };
    }
    int Balance() const { return CoinManager::Instance()->Balance(); }
    bool WatchInteractable() const { return ads.panel->watchButton->interactable; }
};

TEST_F(AdControlsTest, TheMenuButtonPlaysAnAdUnderACoverThenPaysAndCountsItsCooldown) {
    EXPECT_EQ(harness.TextOf("adRewardStatusText"), "点击观看");
    EXPECT_EQ(harness.TextOf("adRewardPreviewText"), "20 金币");
    ASSERT_TRUE(harness.Tap("adRewardSlotButton"));
    EXPECT_EQ(harness.TextOf("adRewardStatusText"), "加载中...");
    // At 0.5 s the ad has 1.5 s left, which the cover shows as "2 秒": a second that has begun
    // still counts.
    harness.Advance(0.5);
    EXPECT_TRUE(ads.overlay->IsShowing());
    EXPECT_EQ(harness.TextOf("AdSlotNameText"), "金币奖励");
    EXPECT_EQ(harness.TextOf("AdCountdownText"), "2 秒");
    EXPECT_FALSE(harness.Tap("settingsButton"));  // nothing below takes taps
    // 0.5 + 1.6 makes 2.1 s, just past the end of the ad, so the cover is gone and the reward
    // panel is up.
    harness.Advance(1.6);
    EXPECT_FALSE(ads.overlay->IsShowing());
    EXPECT_TRUE(ads.rewardDisplay->IsShowing());
    EXPECT_EQ(harness.TextOf("adRewardTitleText"), "金币奖励");
    EXPECT_EQ(harness.TextOf("adRewardAmountText"), "+20 金币");
    // The coins are in the wallet before the claim button is touched; a player who leaves the
    // panel open loses nothing.
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(harness.TextOf("adRewardStatusText"), "05:00");
    ASSERT_TRUE(harness.Tap("adRewardClaimButton"));
    harness.Advance(0.6);
    EXPECT_FALSE(ads.rewardDisplay->IsShowing());
    EXPECT_EQ(Balance(), 20);  // claiming only closes the panel

    // One second more than the 300 s cooldown. The Step then gives the button a frame in which to
    // change its text.
    harness.World().AdvanceClock(301);
    harness.Step();
    EXPECT_EQ(harness.TextOf("adRewardStatusText"), "点击观看");
}

TEST_F(AdControlsTest, AFailedOrSkippedAdGrantsNothingAndFreesTheControls) {
    // Both outcomes run in the same scene, so the second round also shows that the first began no
    // cooldown: the watch button could not be tapped otherwise.
    for (float outcome : {0.85f, 0.95f}) {
        SCOPED_TRACE(outcome);
        draw = outcome;
        ads.panel->Show(kSlot);
        ASSERT_TRUE(harness.Tap("adPanelWatchButton"));
        // The button is locked while the ad runs, which keeps a second tap from asking again; the
        // answer must unlock it even when nothing was earned.
        EXPECT_FALSE(WatchInteractable());
        harness.Advance(2.1);
        EXPECT_TRUE(ads.panel->IsPanelVisible());
        EXPECT_TRUE(WatchInteractable());
        EXPECT_FALSE(ads.rewardDisplay->IsShowing());
        EXPECT_EQ(Balance(), 0);
        ads.panel->Hide();
    }
}

TEST_F(AdControlsTest, ThePanelOpenedInCooldownCountsDownAndHidesAfterASuccess) {
    // Starts the cooldown without playing an ad, so no coins are paid and the balance checked
    // later comes from the real watch alone.
    AdSlotManager::Instance()->MarkWatched(kSlot);
    ads.panel->Show(kSlot);
    EXPECT_EQ(harness.TextOf("adPanelTitleText"), "金币奖励");
    EXPECT_EQ(harness.TextOf("adPanelDescriptionText"), "冷却中：05:00");
    EXPECT_FALSE(WatchInteractable());
    harness.World().AdvanceClock(1);
    // The panel rewrites its text once a second, so the frames must run for slightly longer than
    // that. The cooldown reads 04:59 and not 04:57, because these frames don't move the calendar.
    harness.Advance(1.05);
    EXPECT_EQ(harness.TextOf("adPanelDescriptionText"), "冷却中：04:59");

    // Together with the second above this is 301 s, past the cooldown, so the offer text returns
    // and the button unlocks.
    harness.World().AdvanceClock(300);
    harness.Advance(1.05);
    EXPECT_EQ(harness.TextOf("adPanelDescriptionText"), "观看一段广告，立即获得 20 金币。");
    ASSERT_TRUE(WatchInteractable());
    ASSERT_TRUE(harness.Tap("adPanelWatchButton"));
    harness.Advance(2.1);
    EXPECT_FALSE(ads.panel->IsPanelVisible());
    EXPECT_EQ(Balance(), 20);

    // Its picture: the coin for coins; for a skin, not a coin.
    ASSERT_NE(ads.panel->coinIcon, ads.panel->otherIcon);
    // The two sprites were just shown to differ, without which these checks could not tell them
    // apart. The icon stays set after the panel hides, so it can still be read here.
    EXPECT_EQ(ads.panel->rewardIcon->sprite, ads.panel->coinIcon);
    ads.panel->Show("store_board_bamboo");
    EXPECT_EQ(ads.panel->rewardIcon->sprite, ads.panel->otherIcon);
}

// Two listeners drop out during one ad: the panel moves on to another slot and the menu button is
// destroyed. The payment must depend on neither.
TEST_F(AdControlsTest, AnAnswerNobodyWaitsForChangesNothingButTheRewardStaysGranted) {
    ads.panel->Show(kSlot);
    ASSERT_TRUE(harness.Tap("adPanelWatchButton"));
    ads.panel->Hide();
    ads.panel->Show("store_daily_coins");
    // The menu button goes away during its own ad.
    ASSERT_TRUE(ads.service->IsPlaying());
    // Destroyed while the ad is still playing, so the answer at 2 s arrives when the object is
    // gone and must not reach it.
    harness.World().World().Destroy(ads.menuButton->GetSceneObject());
    harness.Advance(2.1);
    EXPECT_EQ(Balance(), 20);
    // A success normally closes the panel. This one belongs to the slot shown before, so the panel
    // must stay open on the new slot with its button usable.
    EXPECT_TRUE(ads.panel->IsPanelVisible());
    EXPECT_EQ(ads.panel->CurrentSlotId(), "store_daily_coins");
    EXPECT_TRUE(WatchInteractable());
}

TEST_F(AdControlsTest, CoinRewardsShowWhatWasGivenAndAFailedGrantIsNotAnnounced) {
    // The wallet's cap leaves room for 5 of the 20.
    CoinManager* wallet = CoinManager::Instance();
    // With 20 coins held and a cap of 25, a reward of 20 can add only 5. The panel must show the 5
    // that arrived and not the 20 configured.
    wallet->maxCoins = 25;
    wallet->AddCoins(20, "test");
    ASSERT_TRUE(harness.Tap("adRewardSlotButton"));
    harness.Advance(2.1);
    EXPECT_EQ(harness.TextOf("adRewardAmountText"), "+5 金币");
    // Clears the panel and lets its fade finish, so that the next reward is read from a panel
    // opened afresh.
    ads.rewardDisplay->ForceHide();
    harness.Advance(0.6);

    // A configured coin slot outside the fixed table.
    AdConfig config;
    AdSlotConfig slot("bonus", AdType::RewardedVideo, 0, -1, -1, true);
    slot.RewardType = RewardType::Coin;
    slot.coinAmount = 50;
    config.adSlots = {slot};
    AdSlotManager::Instance()->SetConfig(&config);
    // The front and the service hold config pointers of their own beside the slot manager's, so
    // all three are switched for "bonus" to be known to each.
    ads.front->adConfig = ads.service->adConfig = &config;
    wallet->maxCoins = 0;
    // A request may come without a callback; the reward is still granted and shown.
    ads.front->RequestAd("bonus", nullptr);
    harness.Advance(2.1);
    // 25 held plus 50 makes 75, so a maxCoins of 0 means no cap and not an empty wallet.
    EXPECT_EQ(Balance(), 75);
    // A slot outside the fixed table gets the general title and a "granted" text in place of an
    // amount.
    EXPECT_EQ(harness.TextOf("adRewardTitleText"), "广告奖励");
    EXPECT_EQ(harness.TextOf("adRewardAmountText"), "奖励已发放");
    ads.rewardDisplay->ForceHide();
    harness.Advance(0.6);

    // Without a wallet nothing is given: no reward panel, a message instead.
    harness.World().World().Destroy(wallet);
    // The frame lets the destruction finish; the assertion then makes sure that the grant below
    // really meets a null wallet.
    harness.Step();
    ASSERT_EQ(CoinManager::Instance(), nullptr);
    // Winds back the last watch of "bonus". Its cooldown would otherwise refuse the request at
    // once, and the missing wallet would never be reached.
    AdSlotManager::Instance()->SetLastWatched("bonus", engine::DateTime{});
    ads.front->RequestAd("bonus", nullptr);
    harness.Advance(2.1);
    EXPECT_FALSE(ads.rewardDisplay->IsShowing());
    EXPECT_TRUE(harness.World().Log().Contains("CoinManager 不存在"));
    EXPECT_TRUE(harness.Shown("PopupMessage"));
    // The config dies with this test body, before the fixture's harness does, so the slot manager
    // must let go of it first.
    AdSlotManager::Instance()->SetConfig(nullptr);
}

// Every ad control on screen at once: the menu's slot button, the game-over panel's opener, the
// ad panel and the reward panel, then the store with its ad items and coin button. Idle frames
// save nothing and allocate nothing (the store's own once-a-second refresh aside); under the
// cover and in a cooldown only the new texts of each second allocate.
TEST_F(AdControlsTest, IdleFramesWithEveryAdControlShownWriteAndAllocateNothing) {
    auto& prefs = harness.World().Prefs();
    // Of `frames` frames, those that allocate.
    auto AllocatingFrames = [this](int frames) {
        // Counts frames and not allocations: a refresh that writes several texts in one frame adds
        // 1, however many strings it builds.
        int allocating = 0;
        for (int i = 0; i < frames; ++i) {
            const long before = AllocationCount();
            harness.Step();
            if (AllocationCount() != before) ++allocating;
        }
        return allocating;
    };
    harness.Find("GameOverPanel")->SetActive(true);
    ASSERT_TRUE(harness.Shown("gameOverAdButton"));
    ASSERT_TRUE(harness.Shown("adRewardSlotButton"));
    ads.panel->Show(kSlot);
    // Opens the reward panel with a made-up result, so it is on screen without an ad, a payment or
    // a cooldown.
    ads.rewardDisplay->ShowReward(AdResult(AdStatus::Success, kSlot, true), {}, 20);
    harness.Advance(1.5);  // the fades done, the once-a-second refreshes run
    // Writes out what the setup left pending. Later commits or unsaved changes can then come only
    // from the frames being watched.
    ASSERT_TRUE(engine::Prefs::Save());
    const int commits = prefs.CommitCount();
    const long before = AllocationCount();
    harness.Advance(3);
    // With no cooldown running, the texts stay the same, so even the once-a-second refreshes must
    // not allocate during these 3 s.
    EXPECT_EQ(AllocationCount() - before, 0);

    // The store too, with its ad items and coin button: only the frames of the once-a-second
    // refreshes allocate.
    ads.rewardDisplay->ForceHide();
    ads.panel->Hide();
    harness.Find("GameOverPanel")->SetActive(false);
    // Waits for the closing fades, so that the panels no longer cover the store button when it is
    // tapped.
    harness.Advance(0.6);
    ASSERT_TRUE(harness.Tap("storeButton"));
    ASSERT_TRUE(harness.Tap("tabBoardToggle"));
    ASSERT_TRUE(harness.Shown("storeAdCoinsButton"));
    harness.Find("GameOverPanel")->SetActive(true);
    ads.panel->Show(kSlot);
    ads.rewardDisplay->ShowReward(AdResult(AdStatus::Success, kSlot, true), {}, 20);
    harness.Advance(1.5);
    // At most 9 of the 180 frames may allocate: three for each of three seconds, as separate
    // refreshes need not fall in the same frame.
    EXPECT_LE(AllocatingFrames(180), 3 * 3);
    // The count was taken before the store was opened, so opening it and changing its tab must not
    // write to the store either.
    EXPECT_EQ(prefs.CommitCount(), commits);
    EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());

    // The slot in its cooldown: the panel, the menu button and the opener count down.
    ads.rewardDisplay->ForceHide();
    ads.panel->Hide();
    harness.Find("GameOverPanel")->SetActive(false);
    harness.Advance(0.6);
    ASSERT_TRUE(harness.Tap("storeCloseButton"));
    harness.Advance(0.6);
    ASSERT_TRUE(harness.Tap("adRewardSlotButton"));
    // One frame brings up the cover before the counting starts.
    harness.Step();
    ASSERT_TRUE(harness.Shown("AdPlaybackPanel"));
    EXPECT_LE(AllocatingFrames(100), 2);  // the ad's answer comes at 2 s
    // Carries the ad past its end at 2 s. The grant and its saves stay outside the frames counted
    // above.
    harness.Advance(0.5);
    ASSERT_TRUE(ads.rewardDisplay->IsShowing());
    ads.rewardDisplay->ForceHide();
    harness.Find("GameOverPanel")->SetActive(true);
    ads.panel->Show(kSlot);
    harness.Advance(1.5);
    // The watch and the coins have just changed stored data, so a new baseline is needed before
    // the idle frames of the cooldown.
    ASSERT_TRUE(engine::Prefs::Save());
    const int cooldownCommits = prefs.CommitCount();
    EXPECT_LE(AllocatingFrames(180), 3 * 3);
    EXPECT_EQ(prefs.CommitCount(), cooldownCommits);
    EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
}

TEST(AdRewardButtonTest, FiveWatchesALocalDayEachPayingOnce) {
    SceneHarness harness;
    harness.PassStartupPage();
    engine::SceneObject* object = harness.World().World().CreateObject("coinButton");
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* coins = object->AddComponent<AdRewardButton>();
    int requests = 0;
    coins->OnRequestAd.Subscribe([&] { ++requests; });
    // One round more than the daily limit. The sixth click must not raise a request, and the sixth
    // completion must not pay even though it is called: 5 requests and 5 × 20 = 100 coins.
    for (int watch = 0; watch < 6; ++watch) {
        coins->OnClick();
        coins->OnAdCompleted();
    }
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(CoinManager::Instance()->Balance(), 100);
    EXPECT_FALSE(button->interactable);
    // The next local day starts at 0 (the test clock is 12:00 at +08:00).
    harness.World().AdvanceClock(12 * 3600);
    // The button is re-enabled by this refresh after the date change, and the counter reads 0
    // though five watches were counted the day before.
    coins->RefreshState();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(game::DailyCounter::GetCount(AdRewardButton::FeatureKey), 0);
}

}  // namespace

namespace {

using game::store::StoreInventoryRecord;
using game::store::StoreService;

// Reads the calendar when called, so it must run while the test's harness supplies the clock.
std::int64_t DaysFromNow(double days) { return engine::Calendar::UtcNow().AddDays(days).Ticks(); }

// A grant sets the expiry to the later of the one owned and now plus the days given. Days are not
// added up: 3 days over 2 left give 3, not 5, and 3 over 10 left keep 10. With skinDays 0 the
// item's own duration applies.
TEST(AdSkinRewards, SkinsArePutIntoUseAndOwnedTimeIsNeverShortened) {
    const std::int64_t permanent = StoreInventoryRecord::PERMANENT_TICKS;
    const struct {
        const char* name;
        const char* item;
        int skinDays;
        // Functions and not values, because the table is built before any harness exists. Called
        // inside the loop, both use that round's clock and can be compared to the tick.
        std::function<std::int64_t()> owned;  // expiry owned before, none: not owned
        std::function<std::int64_t()> expected;
    } cases[] = {
        {"a permanent item with skinDays 0", "stone_contrast", 0, nullptr,
         [=] { return permanent; }},
        {"the item's own days", "stone_lacquer", 0, nullptr, [] { return DaysFromNow(3); }},
        {"3 days over 2 left", "stone_jade", 3, [] { return DaysFromNow(2); },
         [] { return DaysFromNow(3); }},
        {"3 days over 10 left", "stone_jade", 3, [] { return DaysFromNow(10); },
         [] { return DaysFromNow(10); }},
        {"3 days over permanent", "stone_jade", 3, [=] { return permanent; },
         [=] { return permanent; }},
        {"3 days over an expired one", "stone_jade", 3, [] { return DaysFromNow(-1); },
         [] { return DaysFromNow(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness harness;
        // Another stone is owned and in use from the start, so the test can see the grant take it
        // out of use.
        std::string stored = "{\"records\":[{\"itemId\":\"stone_glass\",\"expireTicks\":" +
                             std::to_string(permanent) + ",\"isActive\":true}";
        if (c.owned)
            stored += ",{\"itemId\":\"" + std::string(c.item) +
                      "\",\"expireTicks\":" + std::to_string(c.owned()) + ",\"isActive\":false}";
        engine::Prefs::SetString("StoreInventoryV1", stored + "]}");
        // The service keeps its inventory between scenes; without this, a later round would see
        // the records of the round before and not the text just stored.
        StoreService::ForgetCachedInventory();
        harness.PassStartupPage();
        AdConfig config;
        AdSlotConfig slot("skin_slot", AdType::RewardedVideo, 0, -1, -1, true);
        slot.RewardType = RewardType::Skin;
        slot.skinId = c.item;
        slot.skinDays = c.skinDays;
        config.adSlots = {slot};
        AdSlotManager::Instance()->SetConfig(&config);
        std::string reapplied;
        // Catches the id the service announces, which shows that the new stone is applied at once
        // and not merely recorded.
        const auto token = StoreService::OnActiveStoneChanged.Subscribe(
            [&](const std::string& id) { reapplied = id; });
        EXPECT_TRUE(AdRewardManager::Instance()->DispatchRewardBySlotId("skin_slot").given);
        // The event outlives this round, while the lambda refers to a string local to it, so the
        // subscription must end here.
        StoreService::OnActiveStoneChanged.Unsubscribe(token);
        const StoreInventoryRecord* record = StoreService::GetRecord(c.item);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->expireTicks, c.expected());
        EXPECT_TRUE(record->isActive);
        EXPECT_FALSE(StoreService::GetRecord("stone_glass")->isActive);
        EXPECT_EQ(reapplied, c.item);
        // The config is declared after the harness and so destroyed before it; the manager must
        // not keep the pointer.
        AdSlotManager::Instance()->SetConfig(nullptr);
    }
}

TEST(AdSkinRewards, AnUnknownItemIsNotGivenAndAnUnreadableInventoryIsKeptAside) {
    SceneHarness harness;
    engine::Prefs::SetString("StoreInventoryV1", "{broken");
    // Makes the service read the broken text and not an inventory cached by an earlier test.
    StoreService::ForgetCachedInventory();
    harness.PassStartupPage();
    AdConfig config;
    AdSlotConfig slot("skin_slot", AdType::RewardedVideo, 0, -1, -1, true);
    slot.RewardType = RewardType::Skin;
    slot.skinId = "stone_nothing";
    config.adSlots = {slot};
    AdSlotManager::Instance()->SetConfig(&config);
    // The result reports the refusal, so a caller can avoid announcing a skin that was never
    // given.
    EXPECT_FALSE(AdRewardManager::Instance()->DispatchRewardBySlotId("skin_slot").given);
    EXPECT_TRUE(harness.World().Log().Contains("Catalog 中未找到皮肤定义: stone_nothing"));

    config.adSlots[0].skinId = "board_bamboo";
    // The slot was edited in place, so the lookup is rebuilt before the manager is asked for it
    // again.
    config.RebuildLookup();
    EXPECT_TRUE(AdRewardManager::Instance()->DispatchRewardBySlotId("skin_slot").given);
    EXPECT_TRUE(StoreService::GetRecord("board_bamboo")->isActive);
    // The grant succeeds on a fresh inventory, while the unreadable text survives word for word
    // under its own key.
    EXPECT_EQ(engine::Prefs::GetString("StoreInventoryV1.damaged.1"), "{broken");
    AdSlotManager::Instance()->SetConfig(nullptr);
}

}  // namespace

namespace {

// Takes the store button through the full path, from tap to ad to payment, where the test above
// calls its methods directly.
TEST_F(AdControlsTest, TheStoresCoinButtonPaysOncePerWatchedAd) {
    engine::SceneObject* object = harness.Find("storeAdCoinsButton");
    ASSERT_NE(object, nullptr);
    auto* coins = object->GetComponent<AdRewardButton>();
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(harness.Tap("storeButton"));
    harness.Advance(0.3);
    EXPECT_EQ(harness.TextOf("storeAdCoinsCount"), "0/5");
    ASSERT_TRUE(harness.Tap("storeAdCoinsButton"));
    EXPECT_TRUE(ads.service->IsPlaying());
    harness.Advance(2.1);
    // One watch pays 20. If the slot's own reward and the button both paid, this would be 40.
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(harness.TextOf("storeAdCoinsCount"), "1/5");
    EXPECT_FALSE(harness.Shown("PopupMessage"));  // paid by the button: nothing failed
    EXPECT_TRUE(ads.rewardDisplay->IsShowing());
    ASSERT_TRUE(harness.Tap("adRewardClaimButton"));
    harness.Advance(0.6);
    // A failed ad pays nothing (after the slot's cooldown).
    harness.World().AdvanceClock(31);
    draw = 0.95f;
    ASSERT_TRUE(harness.Tap("storeAdCoinsButton"));
    harness.Advance(2.1);
    EXPECT_EQ(Balance(), 20);
    // Neither the coins nor the count moved, so a failed ad doesn't use up one of the day's five
    // watches.
    EXPECT_EQ(harness.TextOf("storeAdCoinsCount"), "1/5");
}

}  // namespace
