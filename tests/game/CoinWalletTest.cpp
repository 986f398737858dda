/*
 * Covers the coin wallet, the service that grants and spends through it, the two popups and the
 * counters kept per local day. All of it runs in a TestWorld whose stored preferences, log and
 * clock the tests can read or set. A wallet takes its balance from the preferences when it is
 * created, so stored values go in first, and limits are set while its object is still inactive.
 * Tables of cases use a new world per case, while the fixture's own wallets record each balance
 * they announce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "economy/CoinManager.h"
#include "economy/CoinReasons.h"
#include "economy/CoinService.h"
#include "economy/DailyCounter.h"
#include "economy/PopupMessage.h"
#include "economy/RewardPopup.h"
#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

using namespace game;
using engine::LogLevel;
using engine::Prefs;

namespace {

CoinManager* MakeWallet(TestWorld& world, int initialCoins, int maxCoins) {
    engine::SceneObject* object = world.World().CreateObject("CoinManager");
    // Inactive until both limits are set, since the creation step already needs the initial coins.
    // A cap of 0 means no cap.
    object->SetActive(false);
    CoinManager* wallet = object->AddComponent<CoinManager>();
    wallet->initialCoins = initialCoins;
    wallet->maxCoins = maxCoins;
    object->SetActive(true);
    return wallet;
}

void Store(const std::string& key, const engine::PrefValue& value) {
    Prefs::SetValue(key, value);
    // Committed at once, so the value counts as stored and adds nothing to the commits measured
    // later.
    Prefs::Save();
}

struct CoinWalletTest : ::testing::Test {
    TestWorld world;
    std::vector<int> raised;

    CoinManager* CreateWallet(int initialCoins = 0, int maxCoins = 0) {
        CoinManager* wallet = MakeWallet(world, initialCoins, maxCoins);
        // Subscribed after creation, so the list holds only changes made by the test.
        wallet->OnBalanceChanged.Subscribe([this](int balance) { raised.push_back(balance); });
        return wallet;
    }
    int StoredCoins() {
        const auto& stored = world.Prefs().Stored();
        const auto it = stored.find(CoinManager::PREFS_COINS);
        // The odd value marks a missing key, which must not be mistaken for a stored balance of 0.
        return it == stored.end() ? -999 : std::get<int>(it->second);
    }
    template <typename T>
    T* Popup() {
        engine::SceneObject* object = world.World().CreateObject("Popup");
        // Popups start hidden, so being active later proves that something showed them.
        object->SetActive(false);
        return object->AddComponent<T>();
    }
};

TEST_F(CoinWalletTest, FreshInstallStartsAtTheInitialCoinsAndWritesNothing) {
    CoinManager* wallet = CreateWallet(30);
    EXPECT_EQ(CoinManager::Instance(), wallet);
    EXPECT_EQ(wallet->Balance(), 30);
    // The initial coins are not saved until the balance changes.
    EXPECT_FALSE(world.Prefs().Stored().count("CoinsBalance"));

    // A second wallet removes itself and leaves the first alone.
    engine::SceneObject* second = world.World().CreateObject("CoinManager");
    // Adding the component to an active object runs its creation step right away, so the removal
    // is already queued on the next line and carried out by the step.
    second->AddComponent<CoinManager>();
    EXPECT_TRUE(second->IsDestroyQueued());
    world.Step();
    EXPECT_EQ(CoinManager::Instance(), wallet);
}

TEST(CoinWallet, AddingRespectsTheCapIgnoresNonPositiveAmountsAndSaturates) {
    // The changes flag says whether a commit and an event are expected. It is true in the last
    // case although the balance stays at INT_MAX: a positive amount is saved and announced even
    // when nothing more fits.
    struct Case {
        int start, cap, amount, expected;
        bool changes;
    };
    const Case cases[] = {
        {95, 100, 10, 100, true},             // capped
        {95, 0, 10, 105, true},               // no cap
        {5, 0, 0, 5, false},                  // ignored
        {5, 0, -3, 5, false},                 // ignored
        {INT_MAX - 2, 0, 10, INT_MAX, true},  // saturates instead of wrapping
        {INT_MAX, 0, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.amount << " cap " << c.cap);
        TestWorld world;
        Store("CoinsBalance", c.start);
        CoinManager* wallet = MakeWallet(world, 0, c.cap);
        std::vector<int> raised;
        wallet->OnBalanceChanged.Subscribe([&raised](int balance) { raised.push_back(balance); });
        // Taken after the stored value and the wallet's creation, so only the commit made by
        // AddCoins is counted.
        const int commits = world.Prefs().CommitCount();
        wallet->AddCoins(c.amount, CoinReasons::MatchWin);
        EXPECT_EQ(wallet->Balance(), c.expected);
        EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("CoinsBalance")), c.expected);
        EXPECT_EQ(world.Prefs().CommitCount(), commits + (c.changes ? 1 : 0));
        EXPECT_EQ(raised, c.changes ? std::vector<int>{c.expected} : std::vector<int>{});
    }
}

TEST_F(CoinWalletTest, SpendingTakesWhatIsThereAndRefusesMore) {
    Prefs::SetInt("CoinsBalance", 9);
    CoinManager* wallet = CreateWallet();
    // Spending nothing or less counts as success but leaves the balance alone and announces
    // nothing.
    EXPECT_TRUE(wallet->SpendCoins(0, CoinReasons::Emoji));
    EXPECT_TRUE(wallet->SpendCoins(-4, CoinReasons::Emoji));
    EXPECT_TRUE(raised.empty());

    // All or nothing: ten coins are refused with nine in hand, and none are taken.
    EXPECT_FALSE(wallet->SpendCoins(10, CoinReasons::SkinRare));
    EXPECT_EQ(wallet->Balance(), 9);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning,
                                     "[CoinManager] 金币不足，扣除失败，需要 10，当前 9"));
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(wallet->HasEnough(10));

    // The exact balance is enough.
    EXPECT_TRUE(wallet->HasEnough(9));
    EXPECT_TRUE(wallet->SpendCoins(9, CoinReasons::SkinRare));
    EXPECT_EQ(wallet->Balance(), 0);
    EXPECT_EQ(StoredCoins(), 0);
    // One event for the whole test, so neither the refused nor the empty spends were announced.
    EXPECT_EQ(raised, std::vector<int>{0});
}

TEST(CoinWallet, DamagedBalanceFallsBackToTheInitialCoinsAndIsKeptAside) {
    // Two values of the wrong type and one whole number below zero.
    const engine::PrefValue damages[] = {std::string("120"), 1.5f, -40};
    for (const engine::PrefValue& damage : damages) {
        TestWorld world;
        Store("CoinsBalance", damage);
        CoinManager* wallet = MakeWallet(world, 3, 0);
        EXPECT_EQ(wallet->Balance(), 3);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "\"CoinsBalance\""));
        // Forces a write over the damaged key: 3 + 2 = 5 is stored there, while the old value
        // survives under the suffixed key with its type unchanged.
        wallet->AddCoins(2, CoinReasons::SignIn);
        const auto& stored = world.Prefs().Stored();
        EXPECT_EQ(std::get<int>(stored.at("CoinsBalance")), 5);
        EXPECT_EQ(stored.at("CoinsBalance.damaged.1"), damage);
    }
}

TEST_F(CoinWalletTest, ServiceShowsItsPopupsAndNeedsAWallet) {
    auto* message = Popup<PopupMessage>();
    auto* reward = Popup<RewardPopup>();
    engine::SceneObject* label = world.World().CreateObject("Label");
    message->messageText = label->AddComponent<engine::ui::Text>();
    reward->amountText = world.World().CreateObject("Amount")->AddComponent<engine::ui::Text>();
    reward->titleText = world.World().CreateObject("Title")->AddComponent<engine::ui::Text>();

    // No wallet exists yet, so both calls must log an error and leave their popups hidden, even
    // though the spend could have shown its refusal text.
    EXPECT_FALSE(CoinService::TrySpend(5, CoinReasons::ChatText, message, "金币不足"));
    CoinService::Grant(5, CoinReasons::SignIn, reward, "第1天签到");
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "[CoinService] CoinManager 缺失"));
    EXPECT_FALSE(message->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(reward->GetSceneObject()->ActiveSelf());

    CoinManager* wallet = CreateWallet(95, 100);
    CoinService::Grant(10, CoinReasons::SignInWeekend, reward, "第2天签到");
    EXPECT_EQ(wallet->Balance(), 100);
    EXPECT_EQ(reward->amountText->text, "+10 金币");  // the amount asked for, not the capped one
    // The title stays the general one; the text passed to Grant does not replace it.
    EXPECT_EQ(reward->titleText->text, "奖励");
    EXPECT_TRUE(reward->GetSceneObject()->ActiveSelf());

    EXPECT_FALSE(CoinService::TrySpend(101, CoinReasons::ChatText, message, "金币不足"));
    EXPECT_EQ(message->messageText->text, "金币不足");
    EXPECT_TRUE(message->GetSceneObject()->ActiveSelf());
    // A null popup is accepted when the spend succeeds, as there is nothing to show.
    EXPECT_TRUE(CoinService::TrySpend(100, CoinReasons::ChatText, nullptr, "金币不足"));
    EXPECT_EQ(wallet->Balance(), 0);
}

TEST_F(CoinWalletTest, ANewMessageGetsTheFullDelayAndHideIsImmediate) {
    // No text component is attached here, since the test follows only whether the object is
    // active.
    auto* message = Popup<PopupMessage>();
    message->Show("一");
    world.Advance(1.0);
    message->Show("二");
    // 2.4 s after the first message but 1.4 s after the second. Still being visible shows that the
    // second Show restarted the delay, which then ends within the next 0.2 s.
    world.Advance(1.4);
    EXPECT_TRUE(message->GetSceneObject()->ActiveSelf());
    world.Advance(0.2);
    EXPECT_FALSE(message->GetSceneObject()->ActiveSelf());

    auto* reward = Popup<RewardPopup>();
    reward->ShowCoins(3, "x");
    // Checked without advancing time, so hiding may not wait for a frame.
    reward->Hide();
    EXPECT_FALSE(reward->GetSceneObject()->ActiveSelf());
    reward->autoHideSeconds = 0;  // stays until hidden
    reward->ShowCoins(3, "x");
    world.Advance(5);
    EXPECT_TRUE(reward->GetSceneObject()->ActiveSelf());
}

TEST_F(CoinWalletTest, DailyCountStartsAfreshAfterLocalMidnight) {
    // 23:59 local time (UTC+8).
    world.SetUtcNow(engine::DateTime::FromParts(2026, 12, 23, 15, 59, 0, true));
    // The key carries the local date, so 15:59 UTC still belongs to the 23rd.
    EXPECT_EQ(DailyCounter::BuildKey("ChatTextCount"), "DailyCounter_ChatTextCount_20261223");
    DailyCounter::Increment("ChatTextCount", 1);
    // Increments add up under the one key of the day: 1 + 2 = 3.
    DailyCounter::Increment("ChatTextCount", 2);
    EXPECT_EQ(DailyCounter::GetCount("ChatTextCount"), 3);
    EXPECT_EQ(std::get<int>(world.Prefs().Stored().at("DailyCounter_ChatTextCount_20261223")), 3);

    world.AdvanceClock(120);  // 00:01
    // Nothing resets the count at midnight. The new date makes a new key, which has no value yet
    // and so reads as 0.
    EXPECT_EQ(DailyCounter::GetCount("ChatTextCount"), 0);
    DailyCounter::Increment("ChatTextCount", 1);
    EXPECT_EQ(DailyCounter::GetCount("ChatTextCount"), 1);
    // Clears only the key of the current day, the 24th.
    DailyCounter::ResetToday("ChatTextCount");
    EXPECT_EQ(DailyCounter::GetCount("ChatTextCount"), 0);
    // Past days are kept.
    EXPECT_TRUE(Prefs::HasKey("DailyCounter_ChatTextCount_20261223"));

    // Text where a number belongs reads as 0 and is kept aside under a suffixed key, as with a
    // damaged balance.
    Prefs::SetString(DailyCounter::BuildKey("AdReward"), "x");
    EXPECT_EQ(DailyCounter::GetCount("AdReward"), 0);
    EXPECT_TRUE(Prefs::HasKey("DailyCounter_AdReward_20261224.damaged.1"));
}

}  // namespace
