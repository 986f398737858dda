/*
 * Plays the store as a user would: taps go to the buttons of the full scene, and the outcome is
 * read from the views' texts, the wallet and StoreService. A change in the inventory makes the
 * panel rebuild its item views, so a test looks a view up again by item id after a purchase or a
 * grant. The tick that comes once a second rewrites texts in the existing views instead, and tests
 * that wait for it advance by a little more than a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "TestSkins.h"
#include "ads/AdPanelController.h"
#include "ads/AdSkinGrant.h"
#include "ads/AdSlotConfig.h"
#include "ads/AdSlotManager.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "economy/SkinManager.h"
#include "economy/StoreItemDefinition.h"
#include "economy/StoreItemView.h"
#include "economy/StorePanel.h"
#include "economy/StoreService.h"
#include "engine/Calendar.h"
#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"

using namespace game;
using namespace game::store;

namespace {

// Ticks in a minute; the spans passed to FormatRemaining are in ticks.
constexpr std::int64_t kMinute = 60 * engine::DateTime::TicksPerSecond;

struct StoreScreen : ::testing::Test {
    SceneHarness h;
    // Bound from h, which must stay declared before it because members are initialised in order of
    // declaration.
    StorePanel& panel = *h.Scene().store;

    // A failed ASSERT leaves this helper but not the test that called it.
    void Open() {
        h.PassStartupPage();
        ASSERT_TRUE(h.Tap("storeButton"));
        h.Step();
    }
    // Null when no view shows the id; views without an item are passed over.
    StoreItemView* ViewOf(const std::vector<StoreItemView*>& views, const std::string& id) const {
        for (StoreItemView* view : views) {
            if (view->item && view->item->itemId == id) return view;
        }
        return nullptr;
    }
    static std::string Label(const StoreItemView* view) { return view->actionLabel->text; }
    static bool Tappable(const StoreItemView* view) { return view->actionButton->interactable; }
    // False when the tap does not reach the button, for instance because the view is scrolled out
    // of sight. True says nothing about whether the purchase went through.
    bool TapAction(StoreItemView* view) {
        return h.TapObject(view->actionButton->GetSceneObject());
    }
};

}  // namespace

TEST(StoreItemView, FormatsTheRemainingTime) {
    // Minutes are cut and not rounded, so 59 and a half read 59. Less than a minute still reads 1,
    // which keeps a running item from showing all zeros. PERMANENT_TICKS is taken as a mark and
    // not as a length of time.
    const struct {
        std::int64_t span;
        const char* text;
    } cases[] = {
        {2 * engine::DateTime::TicksPerDay + 3 * 60 * kMinute + 4 * kMinute,
         "剩余时间：2天3小时4分"},
        {30 * engine::DateTime::TicksPerSecond, "剩余时间：0天0小时1分"},
        {59 * kMinute + kMinute / 2, "剩余时间：0天0小时59分"},
        {0, "已过期"},
        {-5, "已过期"},
        {StoreInventoryRecord::PERMANENT_TICKS, "永久"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoreItemView::FormatRemaining(c.span), c.text) << c.span;
}

TEST_F(StoreScreen, OpensOnTheStoneTabWithTheCatalogAndTheBalance) {
    CoinManager::Instance()->AddCoins(120, "Test");
    Open();
    EXPECT_TRUE(h.Shown("StorePanel"));
    EXPECT_EQ(panel.currentTab, StorePanel::TabType::Stone);
    EXPECT_TRUE(panel.tabStoneToggle->IsOn());
    EXPECT_TRUE(h.Shown("pageStoneSkins"));
    EXPECT_FALSE(h.Shown("pageBoardSkins"));
    EXPECT_EQ(panel.cachedStoneItems.size(), 6u);
    // The pages of the hidden tabs are filled on opening too.
    EXPECT_EQ(panel.cachedBoardItems.size(), 4u);
    EXPECT_TRUE(panel.cachedMyItems.empty());
    EXPECT_TRUE(panel.emptyTipMy->ActiveSelf());
    EXPECT_FALSE(panel.emptyTipStone->ActiveSelf());
    EXPECT_EQ(panel.coinAmount->text, "120");
    CoinManager::Instance()->AddCoins(5, "Test");
    // The balance follows the wallet at once, with no frame in between.
    EXPECT_EQ(panel.coinAmount->text, "125");

    // Every shop view shows its item, painted.
    for (StoreItemView* view : panel.cachedStoneItems) {
        ASSERT_NE(view->icon->sprite, nullptr);
        EXPECT_FALSE(view->icon->sprite->pixels.empty()) << view->item->itemId;
        EXPECT_EQ(view->title->text, view->item->title);
    }
    const StoreItemView* jade = ViewOf(panel.cachedStoneItems, "stone_jade");
    // The shop shows the length of time sold, not a countdown; that appears under the player's own
    // items.
    EXPECT_EQ(jade->remainingText->text, "7天");
    EXPECT_EQ(jade->priceText->text, "40");
    EXPECT_TRUE(jade->priceGroup->ActiveSelf());
    EXPECT_EQ(Label(jade), "购买");
    EXPECT_EQ(ViewOf(panel.cachedStoneItems, "stone_glass")->remainingText->text, "永久");
    EXPECT_EQ(Label(ViewOf(panel.cachedStoneItems, "stone_lacquer")), "看广告");

    ASSERT_TRUE(h.TapObject(panel.tabBoardToggle->GetSceneObject()));
    EXPECT_TRUE(h.Shown("pageBoardSkins"));
    EXPECT_FALSE(h.Shown("pageStoneSkins"));

    ASSERT_TRUE(h.Tap("storeCloseButton"));
    EXPECT_FALSE(h.Shown("StorePanel"));
    ASSERT_TRUE(h.Tap("storeButton"));
    EXPECT_EQ(panel.currentTab, StorePanel::TabType::Stone);  // always the stone tab
    EXPECT_TRUE(h.Shown("pageStoneSkins"));
}

// The tapped view is taken out by the rebuild its own purchase causes; it stays alive until the
// frame ends and nothing calls it afterwards.
TEST_F(StoreScreen, BuyingTheFreeSetPutsItIntoUseAndListsItUnderMine) {
    Open();
    StoreItemView* shop = ViewOf(panel.cachedStoneItems, "stone_contrast");
    EXPECT_EQ(shop->priceText->text, "0");
    ASSERT_TRUE(TapAction(shop));
    // The rebuild has already run inside the tap, so the lookup finds a different view. The old
    // one may still be read here, but not after the step below.
    EXPECT_EQ(ViewOf(panel.cachedStoneItems, shop->item->itemId) == shop, false);
    h.Step();

    const StoreItemView* bought = ViewOf(panel.cachedStoneItems, "stone_contrast");
    EXPECT_EQ(Label(bought), "已购买");
    EXPECT_FALSE(Tappable(bought));
    EXPECT_FALSE(bought->priceGroup->ActiveSelf());
    EXPECT_EQ(bought->remainingText->text, "永久");
    ASSERT_EQ(panel.cachedMyItems.size(), 1u);
    StoreItemView* mine = panel.cachedMyItems.front();
    EXPECT_EQ(Label(mine), "正在使用");
    // The first stone skin owned goes into use with the purchase, without a tap on its use button.
    EXPECT_EQ(StoreService::GetActiveStoneSkinId(), "stone_contrast");

    ASSERT_TRUE(h.TapObject(panel.tabMyToggle->GetSceneObject()));
    ASSERT_TRUE(TapAction(mine));  // back to the default look
    h.Step();
    EXPECT_EQ(StoreService::GetActiveStoneSkinId(), "");
    // Taking a skin out of use leaves it owned, so it stays listed and can be put back.
    EXPECT_EQ(Label(panel.cachedMyItems.front()), "使用");
    ASSERT_TRUE(TapAction(panel.cachedMyItems.front()));
    h.Step();
    EXPECT_EQ(Label(panel.cachedMyItems.front()), "正在使用");
}

TEST_F(StoreScreen, PricedItemsNeedTheCoinsAndTimedOnesCountDown) {
    Open();
    StoreItemView* jade = ViewOf(panel.cachedStoneItems, "stone_jade");
    // The button can be tapped without enough coins; the purchase is then refused with a popup.
    ASSERT_TRUE(TapAction(jade));
    EXPECT_EQ(StoreService::GetState(jade->item), StoreItemState::Locked);
    EXPECT_EQ(h.Scene().popupMessage->messageText->text, "金币不足");

    CoinManager::Instance()->AddCoins(40, "Test");
    // The refusal changed no inventory, so the same view can be tapped again. Its price is 40, and
    // a balance of exactly that is enough.
    ASSERT_TRUE(TapAction(jade));
    h.Step();
    EXPECT_EQ(CoinManager::Instance()->Balance(), 0);
    const StoreItemView* mine = panel.cachedMyItems.front();
    EXPECT_EQ(mine->remainingText->text, "剩余时间：7天0小时0分");
    // 61 seconds off seven days leave 6 days, 23 hours, 58 minutes and 59 seconds, and the seconds
    // are cut.
    h.World().AdvanceClock(61);
    h.Advance(1.1);  // the second's tick
    EXPECT_EQ(mine->remainingText->text, "剩余时间：6天23小时58分");

    // Expired while the store is open: it stays listed, with the buy action back.
    h.World().AdvanceClock(7 * 24 * 3600.0);
    h.Advance(1.1);
    // Still the view fetched after the purchase: expiry rewrites its texts in place and does not
    // rebuild the list.
    EXPECT_EQ(mine->remainingText->text, "已过期");
    EXPECT_EQ(Label(mine), "购买");
}

// A record that never expires has no remaining time: it reads for ever, not expired.
TEST_F(StoreScreen, ARecordThatNeverExpiresReadsPermanent) {
    // An expiry of 0 means that the record does not run out. Its remaining time is 0 as well, the
    // same as for an expired one, so the view has to tell the two apart.
    TestSkins::Own("stone_jade", 0, false);
    Open();
    ASSERT_EQ(panel.cachedMyItems.size(), 1u);
    EXPECT_EQ(panel.cachedMyItems.front()->remainingText->text, "永久");
    EXPECT_EQ(Label(panel.cachedMyItems.front()), "使用");
}

TEST_F(StoreScreen, AdItemsOpenTheAdPanelAndShowTheirCooldown) {
    Open();
    StoreItemView* lacquer = ViewOf(panel.cachedStoneItems, "stone_lacquer");
    EXPECT_FALSE(TapAction(lacquer));  // below the list's fold
    // 0 is the bottom end of the list, which brings the button within reach.
    panel.pageStoneSkins->GetComponentInChildren<engine::ui::ScrollRect>()
        ->SetVerticalNormalizedPosition(0);
    ASSERT_TRUE(TapAction(lacquer));
    ASSERT_NE(ads::AdPanelController::Instance(), nullptr);
    EXPECT_EQ(ads::AdPanelController::Instance()->CurrentSlotId(), "store_stone_lacquer");
    ads::AdPanelController::Instance()->Hide();

    // Watched so long ago that 5 seconds of the slot's cooldown are left.
    ads::AdSlotManager* slots = ads::AdSlotManager::Instance();
    const double cooldown = slots->GetSlotConfig("store_stone_lacquer")->Cooldown();
    // Worked out from the slot's own cooldown, so that 5.5 seconds are left whatever its length
    // is.
    slots->SetLastWatched("store_stone_lacquer",
                          engine::Calendar::UtcNow().AddSeconds(-(cooldown - 5.5)));
    h.Advance(1.1);
    EXPECT_EQ(Label(lacquer), "冷却中 00:05");
    EXPECT_FALSE(Tappable(lacquer));

    // Granted by its ad: held now, it reads bought while the slot cools down.
    ASSERT_EQ(ads::GrantAdSkin("stone_lacquer", 3), "");
    h.Advance(1.1);
    // The grant changed the inventory, so the view from before it is out of date.
    lacquer = ViewOf(panel.cachedStoneItems, "stone_lacquer");
    EXPECT_EQ(Label(lacquer), "已购买");
    EXPECT_FALSE(Tappable(lacquer));
}

TEST_F(StoreScreen, ACatalogWithoutBoardsShowsTheBoardPagesHint) {
    TestSkins skins;
    StoreCatalog stonesOnly;
    stonesOnly.items.push_back(skins.catalog.items[0]);
    stonesOnly.items.emplace_back();  // a missing entry is skipped
    // The panel holds a pointer to this local catalog, so it is set before Open fills the pages.
    panel.catalog = &stonesOnly;
    Open();
    EXPECT_EQ(panel.cachedStoneItems.size(), 1u);
    EXPECT_TRUE(panel.cachedBoardItems.empty());
    EXPECT_TRUE(panel.emptyTipBoard->ActiveSelf());
    // Closes the store while the catalog still exists, as the panel outlives the test body.
    h.Tap("storeCloseButton");
}

TEST_F(StoreScreen, TheSkinButtonSwitchesSkinsOverARunningMatch) {
    h.PassStartupPage();
    ASSERT_TRUE(h.Tap("localModeButton"));
    h.Step();
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    for (const CellPos cell : std::vector<CellPos>{{0, 0}, {3, 3}, {0, 1}})
        ASSERT_TRUE(h.TapCell(cell.x, cell.y));
    // Noted before the switch; a stone skin must leave the board's picture as it was.
    const std::string board = h.Board().GetActiveBoardBackgroundImage()->sprite->name;

    ASSERT_TRUE(h.Tap("skinButton"));
    h.Step();
    ASSERT_TRUE(TapAction(ViewOf(panel.cachedStoneItems, "stone_contrast")));
    h.Step();
    ASSERT_TRUE(h.Tap("storeCloseButton"));
    EXPECT_TRUE(h.Shown("GamePanel"));
    EXPECT_EQ(h.Game().GetCurrentState(), GameState::PlacingPieces);
    // The stone put on (0, 1) by the third tap is redrawn in the new skin without waiting for
    // another move.
    const engine::Sprite* stone = h.Board().GetCellView(0, 1)->ShownPieceSprite();
    ASSERT_NE(stone, nullptr);
    // rfind from position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(stone->name.rfind("stone_contrast_", 0), 0u);
    EXPECT_EQ(stone->name.back(), '1');
    EXPECT_FALSE(stone->pixels.empty());
    EXPECT_EQ(h.Board().GetActiveBoardBackgroundImage()->sprite->name, board);
}
