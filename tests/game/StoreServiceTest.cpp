/*
 * Checks StoreService's rules on ownership, expiry, the skin in use for each kind, and purchases,
 * along with the one prefs entry that holds the inventory. A test builds a TestWorld, then usually
 * a TestSkins as its catalog, and puts records in with TestSkins::Own or as raw text with Store.
 * It then acts through Purchase, Use or ClearActive and compares the events raised and the exact
 * JSON stored. The service's events are static and outlive a world, so a subscriber made here must
 * take itself out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSkins.h"
#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "economy/SkinManager.h"
#include "economy/StoreInventoryPrefs.h"
#include "economy/StoreService.h"
#include "engine/Calendar.h"
#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "support/MatchHarness.h"
#include "support/TestWorld.h"

using namespace game;
using namespace game::store;

namespace {

constexpr const char* kKey = "StoreInventoryV1";
// Where the text of an inventory that did not read whole is set aside: the inventory's key with a
// suffix and a number.
constexpr const char* kBackup = "StoreInventoryV1.damaged.1";

// Every store event, in the order raised, for as long as it exists.
class EventLog {
public:
    // The handlers hold this object's address, so a log must stay where it was built and not be
    // copied or moved.
    EventLog() {
        tokens[0] = StoreService::OnInventoryChanged.Subscribe([this] { seen.push_back("inv"); });
        tokens[1] = StoreService::OnActiveStoneChanged.Subscribe(
            [this](const std::string& id) { seen.push_back("stone:" + id); });
        tokens[2] = StoreService::OnActiveBoardChanged.Subscribe(
            [this](const std::string& id) { seen.push_back("board:" + id); });
    }
    // Without this, an event raised in a later test would call into a log that is gone.
    ~EventLog() {
        StoreService::OnInventoryChanged.Unsubscribe(tokens[0]);
        StoreService::OnActiveStoneChanged.Unsubscribe(tokens[1]);
        StoreService::OnActiveBoardChanged.Unsubscribe(tokens[2]);
    }
    // Holds "inv" for an inventory change, and the kind followed by the new item id for a change
    // of skin.
    std::vector<std::string> seen;

private:
    engine::EventToken tokens[3] = {};
};

// The service keeps the inventory in memory once it is loaded, so the cache must be forgotten
// before a text written directly to the prefs is seen. This commits the store as well, so tests
// that count commits take their starting count after calling it.
void Store(const std::string& text) {
    engine::Prefs::SetString(kKey, text);
    engine::Prefs::Save();
    StoreService::ForgetCachedInventory();
}

// Reads the prefs entry itself and not the service's cached copy.
std::string Stored() { return engine::Prefs::GetString(kKey, ""); }

// Builds expected texts with the game's own serialiser. The first test below spells the JSON out
// by hand, which is what pins the format down.
std::string Json(const std::vector<StoreInventoryRecord>& records) {
    return engine::ToJson(StoreInventorySave{records});
}

// Appears in the stored text as 9223372036854775807, the largest signed 64-bit number.
constexpr std::int64_t kForever = StoreInventoryRecord::PERMANENT_TICKS;

}  // namespace

TEST(StoreService, UseSwitchesOnlyItsKindAndAnnouncesTheChangeThenTheSkin) {
    TestWorld world;
    TestSkins skins;
    // One skin of each kind is in use at the start, so the test can see the stone replaced and the
    // board left alone.
    TestSkins::Own("stone_single", kForever, true);
    TestSkins::Own("board_six", kForever, true);
    TestSkins::Own("stone_three");
    EventLog events;

    EXPECT_TRUE(StoreService::Use(skins.Def("stone_three"), nullptr));

    // One inventory event covers both records whose flag changed.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"inv", "stone:stone_three"}));
    EXPECT_EQ(
        Stored(),
        R"({"records":[{"itemId":"stone_single","expireTicks":9223372036854775807,"isActive":false},)"
        R"({"itemId":"board_six","expireTicks":9223372036854775807,"isActive":true},)"
        R"({"itemId":"stone_three","expireTicks":9223372036854775807,"isActive":true}]})");
    EXPECT_EQ(StoreService::GetActiveStoneSkin(), &skins.three);
    EXPECT_EQ(StoreService::GetActiveBoardSkinId(), "board_six");
}

TEST(StoreService, UseOfAnItemNotOwnedChangesNothing) {
    TestWorld world;
    TestSkins skins;
    TestSkins::Own("stone_three", engine::Calendar::UtcNow().Ticks() - 1);  // expired
    EventLog events;
    // Taken after Own, which writes the inventory itself.
    const std::string before = Stored();

    EXPECT_FALSE(StoreService::Use(skins.Def("stone_single"), nullptr));
    EXPECT_FALSE(StoreService::Use(skins.Def("stone_three"), nullptr));

    EXPECT_TRUE(events.seen.empty());
    // Refusing an expired item does not clean up its record either; the text stays as it was.
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "[StoreService.Use] 物品未拥有或已过期: stone_three"));
}

TEST(StoreService, ClearActiveReturnsAKindToItsDefaultOnlyWhenSomethingWasInUse) {
    TestWorld world;
    TestSkins skins;
    TestSkins::Own("board_full", kForever, true);
    TestSkins::Own("stone_three");
    EventLog events;
    const int commits = world.Prefs().CommitCount();

    // A stone is owned but not in use, so there is nothing to clear: no event and no commit.
    StoreService::ClearActive(StoreItemType::Stone, nullptr);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(world.Prefs().CommitCount(), commits);

    StoreService::ClearActive(StoreItemType::Board, nullptr);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"inv", "board:"}));
    EXPECT_EQ(StoreService::GetActiveBoardSkin(), nullptr);
    // The records stay; clearing changes just the flag of the board that was in use.
    EXPECT_EQ(Stored(), Json({{"board_full", kForever, false}, {"stone_three", kForever, false}}));
}

// Stored text that does not read whole: every readable record stays, the text is kept aside
// before anything can write over it, and nothing is written until something changes.
TEST(StoreService, DamagedStoredInventoryKeepsWhatReadsAndTheTextAside) {
    // Each case gives a text, the ids still expected from it in stored order, and a part of the
    // error logged. The first three have no list to read and load as empty; in the others the bad
    // record is dropped and its neighbour stays. The number in the message is the record's place
    // in the list counted from 0. An expiry too large for 64 bits drops its record and is not
    // turned into a permanent one.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> loaded;
        const char* logged;
    } cases[] = {
        {"not JSON", "{records:[", {}, "[StoreInventory] 解析存档失败: "},
        {"null", "null", {}, "[StoreInventory] 解析存档失败: "},
        {"records not a list", R"({"records":{"itemId":"stone_three"}})", {}, "records 不是数组"},
        {"a member of the wrong type",
         R"({"records":[{"itemId":"stone_three","expireTicks":"soon","isActive":true},)"
         R"({"itemId":"board_six","expireTicks":0,"isActive":false}]})",
         {"board_six"},
         "跳过无法读取的记录 0"},
        {"expiry beyond 64 bits",
         R"({"records":[{"itemId":"board_six","expireTicks":0,"isActive":true},)"
         R"({"itemId":"stone_three","expireTicks":99999999999999999999,"isActive":true}]})",
         {"board_six"},
         "跳过无法读取的记录 1"},
        {"a record that is not an object",
         R"({"records":[7,{"itemId":"stone_single"}]})",
         {"stone_single"},
         "跳过无法读取的记录 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        TestSkins skins;
        Store(c.text);
        const int commits = world.Prefs().CommitCount();

        std::vector<std::string> loaded;
        // The first call of Data() does the loading, so the log and the backup can be checked only
        // after it.
        for (const auto& record : StoreService::Data().records)
            loaded.push_back(record.itemId);

        EXPECT_EQ(loaded, c.loaded);
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(engine::Prefs::GetString(kBackup, ""), c.text);
        EXPECT_EQ(Stored(), c.text);                          // nothing written over it
        EXPECT_EQ(world.Prefs().CommitCount(), commits + 1);  // the backup only

        // The first change writes the inventory; the text set aside stays.
        TestSkins::Own("board_full");
        EXPECT_NE(Stored(), c.text);
        EXPECT_EQ(engine::Prefs::GetString(kBackup, ""), c.text);
    }
}

TEST(StoreService, LoadingWritesNothingUnlessAnExpiredRecordWasRemoved) {
    TestWorld world;
    TestSkins skins;
    const std::int64_t now = engine::Calendar::UtcNow().Ticks();
    // An expiry ten ticks ahead still holds, and 0 does not run out, so both records stay and
    // nothing needs writing.
    const std::string whole = Json({{"stone_three", now + 10, true}, {"board_six", 0, false}});
    Store(whole);
    int commits = world.Prefs().CommitCount();
    EXPECT_EQ(StoreService::Data().records.size(), 2u);
    EXPECT_EQ(world.Prefs().CommitCount(), commits);
    EXPECT_FALSE(engine::Prefs::HasKey(kBackup));

    // An expiry equal to the present instant counts as expired.
    Store(Json({{"stone_three", now, true}, {"board_six", 0, false}}));
    // Store just forgets the cache; the removal happens in the next call of Data(), and the log is
    // listening by then.
    EventLog events;
    commits = world.Prefs().CommitCount();
    EXPECT_EQ(StoreService::Data().records.size(), 1u);
    EXPECT_EQ(world.Prefs().CommitCount(), commits + 1);
    EXPECT_EQ(Stored(), Json({{"board_six", 0, false}}));
    // No stone event comes with it, so a skin removed on loading is announced by the inventory
    // event alone.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"inv"}));  // it was in use
}

TEST(StoreService, AnItemExpiresAtItsInstantAndNotOneTickBefore) {
    TestWorld world;
    TestSkins skins;
    const std::int64_t expiry = engine::Calendar::UtcNow().Ticks() + engine::DateTime::TicksPerDay;
    TestSkins::Own("stone_three", expiry, true);
    const StoreItemDefinition* def = skins.Def("stone_three");

    world.SetUtcNow(engine::DateTime::FromTicks(expiry - 1, true));
    EXPECT_EQ(StoreService::GetState(def), StoreItemState::Active);
    // Remaining time is counted in ticks, so one is left.
    EXPECT_EQ(StoreService::GetRemaining(def), 1);
    EXPECT_EQ(StoreService::GetActiveStoneSkin(), &skins.three);

    world.SetUtcNow(engine::DateTime::FromTicks(expiry, true));
    // The state is worked out from the clock at each call and the record is left in place. That is
    // why setting the clock back below makes the item Active again.
    EXPECT_EQ(StoreService::GetState(def), StoreItemState::Expired);
    EXPECT_FALSE(StoreService::IsOwned(def));
    EXPECT_EQ(StoreService::GetRemaining(def), 0);
    EXPECT_EQ(StoreService::GetActiveStoneSkinId(), "");

    // A clock set back only moves the expiry away again; nothing was lost meanwhile.
    world.SetUtcNow(engine::DateTime::FromTicks(expiry - 100, true));
    EXPECT_EQ(StoreService::GetState(def), StoreItemState::Active);
    EXPECT_EQ(StoreService::GetRemaining(def), 100);
}

TEST(StoreService, RecordsThatNeverExpireReportTheirRemainingTime) {
    TestWorld world;
    TestSkins skins;
    TestSkins::Own("stone_three", 0);
    TestSkins::Own("stone_single", kForever);
    EXPECT_EQ(StoreService::GetState(skins.Def("stone_three")), StoreItemState::Owned);
    // 0 comes back for a record that does not run out, for an expired one and for an item not
    // owned, so a caller needs GetState to tell them apart.
    EXPECT_EQ(StoreService::GetRemaining(skins.Def("stone_three")), 0);
    EXPECT_EQ(StoreService::GetRemaining(skins.Def("stone_single")), kForever);
    EXPECT_EQ(StoreService::GetRemaining(skins.Def("board_six")), 0);
    EXPECT_EQ(StoreService::GetState(skins.Def("board_six")), StoreItemState::Locked);
}

TEST(StoreService, KindOfAnItemComesFromTheCatalogElseFromItsPrefix) {
    TestWorld world;
    // The prefix counts whatever its case, and an id without a known prefix is of neither kind. A
    // catalog entry goes before the prefix: board_trick is listed as a stone and counts as one,
    // while board_unknown is not in the catalog and falls back to its prefix.
    const struct {
        const char* id;
        bool withCatalog;
        bool stone;
        bool board;
    } cases[] = {
        {"BOARD_OLD", false, false, true},
        {"Stone_x", false, true, false},
        {"", false, false, false},
        {"skin", false, false, false},
        {"board_trick", true, true, false},
        {"stone_three", true, true, false},
        {"board_unknown", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Left empty for cases without a catalog. Declared after the world, so it is destroyed
        // before it.
        std::optional<TestSkins> skins;
        if (c.withCatalog) {
            skins.emplace();
            StoreItemDefinition trick;
            trick.itemId = "board_trick";
            trick.itemType = StoreItemType::Stone;
            skins->catalog.items.emplace_back(trick);
        }
        EXPECT_EQ(StoreService::IsStoneItem(c.id), c.stone);
        EXPECT_EQ(StoreService::IsBoardItem(c.id), c.board);
    }
}

TEST(StoreService, TheTickComesASecondAfterTheWorldStartsAndGoesWithIt) {
    int ticks = 0;
    // Subscribed outside both worlds, so that it can still count ticks after the first one ends.
    const auto token = StoreService::OnSecondTick.Subscribe([&] { ++ticks; });
    {
        TestWorld world;
        StoreService::AppendTick(world.World());
        const double start = engine::Time::realtimeSinceStartup;
        EXPECT_DOUBLE_EQ(StoreService::NextTickTime(), start + 1);
        // 0.95 seconds stop short of the first tick and 0.1 more pass it at 1.05. Another 2.02
        // reach 3.07, past the ticks at 2 and 3.
        world.Advance(0.95);
        EXPECT_EQ(ticks, 0);
        world.Advance(0.1);
        EXPECT_EQ(ticks, 1);
        world.Advance(2.02);
        EXPECT_EQ(ticks, 3);
    }
    // No tick is appended to this world, so a rise in the count could come only from the first
    // one.
    TestWorld next;
    next.Advance(3);
    EXPECT_EQ(ticks, 3);  // the tick left with its world
    StoreService::OnSecondTick.Unsubscribe(token);
}

TEST(StoreService, EventsRaisedAfterWorldsWereBuiltAndDestroyedReachNoOneLeft) {
    // The counts are compared with those from before and not with 0, so the test does not depend
    // on other subscribers.
    const std::size_t stones = StoreService::OnActiveStoneChanged.SubscriberCount();
    const std::size_t boards = StoreService::OnActiveBoardChanged.SubscriberCount();
    {
        MatchHarness match;
        TestWorld& world = match.World();
        world.World().CreateObject("SkinManager")->AddComponent<SkinManager>();
        EXPECT_TRUE(StoreService::HasCatalog());
        // Shows that something in this world did subscribe; otherwise the equal counts below would
        // prove nothing.
        EXPECT_GT(StoreService::OnActiveStoneChanged.SubscriberCount(), stones);
    }
    EXPECT_EQ(StoreService::OnActiveStoneChanged.SubscriberCount(), stones);
    EXPECT_EQ(StoreService::OnActiveBoardChanged.SubscriberCount(), boards);
    EXPECT_FALSE(StoreService::HasCatalog());

    TestWorld world;
    TestSkins skins;
    TestSkins::Own("stone_three");
    TestSkins::Own("board_full");
    EXPECT_TRUE(StoreService::Use(skins.Def("stone_three"), nullptr));
    EXPECT_TRUE(StoreService::Use(skins.Def("board_full"), nullptr));
    // These calls have no expectations of their own. A handler left over from the first world
    // would be called on destroyed objects here, so getting through them is the check.
    StoreService::TriggerSkinReapply();
    StoreService::NotifyInventoryChanged();
}

// Free items need no wallet; the priced ones are covered with the wallet's tests below.
TEST(StoreService, BuyingPutsTheFirstSkinOfAKindIntoUseAndStoresItsExpiry) {
    TestWorld world;
    TestSkins skins;
    // The expiries below are compared to the tick, which works because the world's clock stands
    // still during the test.
    const std::int64_t now = engine::Calendar::UtcNow().Ticks();
    const std::int64_t day = engine::DateTime::TicksPerDay;
    skins.catalog.items[2]->durationDays = 0;  // stone_nowhite: sold for one day
    EventLog events;

    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_three"), nullptr));
    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_nowhite"), nullptr));
    EXPECT_TRUE(StoreService::Purchase(skins.Def("board_full"), nullptr));
    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_three"), nullptr));  // already owned

    // Three inventory events for four purchases. stone_three and board_full are the first of their
    // kinds and go into use; stone_nowhite finds a stone in use and does not. Buying stone_three
    // again returns true but changes nothing.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"inv", "stone:stone_three", "inv", "inv",
                                                     "board:board_full"}));
    EXPECT_EQ(Stored(), Json({{"stone_three", now + 7 * day, true},
                              {"stone_nowhite", now + day, false},
                              {"board_full", kForever, true}}));
    EXPECT_FALSE(StoreService::Purchase(nullptr, nullptr));
}

TEST(StoreService, BuyingAgainAfterExpiryReusesTheRecordAndHugeDurationsStayPermanent) {
    TestWorld world;
    TestSkins skins;
    const std::int64_t now = engine::Calendar::UtcNow().Ticks();
    TestSkins::Own("stone_three", now - 5, true);  // expired, not cleaned up yet
    // Too many days for a 64-bit tick count; the expiry must end up as kForever and not wrap round
    // to a time in the past.
    skins.catalog.items[2]->durationDays = 2'000'000'000;
    EventLog events;

    EXPECT_EQ(StoreService::GetState(skins.Def("stone_three")), StoreItemState::Expired);
    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_three"), nullptr));
    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_nowhite"), nullptr));

    // The expired record is given a new expiry, so stone_three appears once. It is in use, so
    // stone_nowhite is stored as not active.
    EXPECT_EQ(Stored(), Json({{"stone_three", now + 7 * engine::DateTime::TicksPerDay, true},
                              {"stone_nowhite", kForever, false}}));
    EXPECT_EQ(StoreService::GetActiveStoneSkinId(), "stone_three");
}

TEST(StoreService, PricedItemsAreChargedUnderTheirKindsReasonAndShowTheResult) {
    TestWorld world;
    TestSkins skins;
    skins.catalog.items[0]->price = 30;  // stone_three
    skins.catalog.items[4]->price = 80;  // board_full
    engine::SceneObject* walletObject = world.World().CreateObject("CoinManager");
    // Inactive while it is set up: the wallet takes initialCoins when it wakes, so the amount has
    // to be in place before SetActive(true).
    walletObject->SetActive(false);
    CoinManager* wallet = walletObject->AddComponent<CoinManager>();
    wallet->initialCoins = 100;
    walletObject->SetActive(true);
    engine::SceneObject* popupObject = world.World().CreateObject("Popup");
    PopupMessage* popup = popupObject->AddComponent<PopupMessage>();
    popup->messageText = popupObject->CreateChild("Text")->AddComponent<engine::ui::Text>();
    EventLog events;

    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_three"), popup));
    EXPECT_EQ(wallet->Balance(), 70);
    EXPECT_EQ(popup->messageText->text, "购买成功");

    // 100 less 30 leaves 70, which is short of 80. The refusal takes no coins and adds no record.
    EXPECT_FALSE(StoreService::Purchase(skins.Def("board_full"), popup));
    EXPECT_EQ(wallet->Balance(), 70);
    EXPECT_EQ(popup->messageText->text, "金币不足");
    EXPECT_EQ(StoreService::GetState(skins.Def("board_full")), StoreItemState::Locked);

    // Success here means that the item is owned, not that it was paid for; the balance stays at
    // 70.
    EXPECT_TRUE(StoreService::Purchase(skins.Def("stone_three"), popup));
    EXPECT_EQ(popup->messageText->text, "已拥有");
    EXPECT_EQ(wallet->Balance(), 70);
    // The refused purchase and the repeated one raised nothing.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"inv", "stone:stone_three"}));

    // The purchase already put it into use, yet Use still succeeds and shows its message.
    EXPECT_TRUE(StoreService::Use(skins.Def("stone_three"), popup));
    EXPECT_EQ(popup->messageText->text, "已设置为使用中");
    StoreService::ClearActive(StoreItemType::Stone, popup);
    EXPECT_EQ(popup->messageText->text, "已切回默认皮肤");
    EXPECT_FALSE(StoreService::Use(skins.Def("board_six"), popup));
    EXPECT_EQ(popup->messageText->text, "未拥有或已过期");
    // A missing definition is refused with a message and does not crash.
    EXPECT_FALSE(StoreService::Purchase(nullptr, popup));
    EXPECT_EQ(popup->messageText->text, "配置缺失");

    // The reason follows the kind of item: the stone gives SkinNormal and the board SkinRare.
    EXPECT_EQ(StoreService::GetReason(skins.Def("stone_three")), "SkinNormal");
    EXPECT_EQ(StoreService::GetReason(skins.Def("board_full")), "SkinRare");
}
