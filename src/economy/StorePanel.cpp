/*
 * Runs the store window: its three tabs, the rows on each page, the coin display and the hold on
 * the item icons. Opening it takes the icons, builds the rows from the catalog, shows the stone
 * tab and subscribes to the wallet and the store service; closing it undoes the subscriptions and
 * lets the icons go. An inventory change rebuilds the rows, while a second tick only refreshes the
 * cached ones. That cache has to be collected again after each rebuild, since the old rows are
 * destroyed.
 */
#include "economy/StorePanel.h"

#include "economy/CoinManager.h"
#include "economy/PopupMessage.h"
#include "economy/StoreCatalog.h"
#include "economy/StoreItemView.h"
#include "economy/StoreService.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteSupply.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/AudioManager.h"

namespace game {

using store::StoreItemState;
using store::StoreItemType;
using store::StoreService;

namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void StorePanel::Awake() {
    const struct {
        engine::ui::Toggle* toggle;
        TabType tab;
    } tabs[] = {{tabStoneToggle, TabType::Stone},
                {tabBoardToggle, TabType::Board},
                {tabMyToggle, TabType::My}};
    for (const auto& entry : tabs) {
        if (!entry.toggle) continue;
        if (tabToggleGroup) entry.toggle->SetGroup(tabToggleGroup);
        // Copied so the handler can capture it by value; the tabs array is gone by the time a
        // toggle changes.
        const TabType tab = entry.tab;
        entry.toggle->onValueChanged.Subscribe([this, tab](bool on) {
            // Switching tabs also turns the previous toggle off, and that change must neither
            // click nor show a page.
            if (!on) return;
            PlayClick();
            ShowTab(tab);
        });
    }
    if (closeButton) {
        closeButton->onClick.Subscribe([this] {
            PlayClick();
            Object().SetActive(false);
        });
    }
    if (!catalog) engine::StoreLogger::Error("[StorePanel] catalog 未设置，商城将为空");
    // An inactive parent for rows on their way out; ClearContent moves them here.
    discarded = Object().CreateChild("DiscardedItemViews");
    discarded->SetActive(false);
}

void StorePanel::OnEnable() {
    // Set silently and before ShowTab, so that UpdateTabButtons finds the toggle already on and
    // opening the panel plays no click.
    if (tabStoneToggle && !tabStoneToggle->IsOn()) tabStoneToggle->SetIsOnWithoutNotify(true);
    HoldIcons();
    BuildItemsFromCatalog();
    ShowTab(TabType::Stone);
    UpdateCoinDisplay();
    Subscribe();
    CollectItems();
    RefreshAll();
}

void StorePanel::OnDisable() {
    Unsubscribe();
    ReleaseIcons();
}

// May follow OnDisable: by then the tokens are zero and the icon list is empty.
void StorePanel::OnDestroy() {
    Unsubscribe();
    ReleaseIcons();
}

void StorePanel::Subscribe() {
    // Drops earlier subscriptions first, so a repeated call cannot make one event run a handler
    // twice.
    Unsubscribe();
    if (CoinManager* wallet = CoinManager::Instance()) {
        subscribedWallet = wallet;
        balanceToken = wallet->OnBalanceChanged.Subscribe([this](int b) { OnCoinChanged(b); });
    }
    inventoryToken =
        StoreService::OnInventoryChanged.Subscribe([this] { OnInventoryChangedHandler(); });
    tickToken = StoreService::OnSecondTick.Subscribe([this] { RefreshAll(); });
}

void StorePanel::Unsubscribe() {
    // The wallet may have gone first; only the one still in place holds the subscription.
    if (subscribedWallet && subscribedWallet == CoinManager::Instance())
        subscribedWallet->OnBalanceChanged.Unsubscribe(balanceToken);
    subscribedWallet = nullptr;
    balanceToken = 0;
    StoreService::OnInventoryChanged.Unsubscribe(inventoryToken);
    StoreService::OnSecondTick.Unsubscribe(tickToken);
    inventoryToken = tickToken = 0;
}

void StorePanel::HoldIcons() {
    std::vector<const engine::Sprite*> icons;
    if (catalog) {
        for (const auto& item : catalog->items) {
            if (item) icons.push_back(item->Icon());
        }
    }
    // Painted together (in parallel) before the views show them.
    engine::SpriteSupply::Acquire(icons);
    // The old icons are released only after the new ones are acquired, so a picture in both lists
    // stays held throughout.
    engine::SpriteSupply::Release(heldIcons);
    heldIcons = std::move(icons);
}

void StorePanel::ReleaseIcons() {
    engine::SpriteSupply::Release(heldIcons);
    heldIcons.clear();
}

void StorePanel::ClearContent(engine::SceneObject* container) {
    if (!container) return;
    // Goes backwards because SetParent takes the child out of this container; counting up would
    // skip every other row.
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = container->Child(i);
        // Moved away at once, so the collection that follows a rebuild does not pick up old rows,
        // however late Destroy takes effect.
        child->SetParent(discarded);
        Object().GetWorld().Destroy(child);
    }
}

// Gives each catalog item a row on its shop page, and a second one on the player's page if it is
// held. An item whose shop container is missing gets neither.
void StorePanel::BuildItemsFromCatalog() {
    ClearContent(contentStone);
    ClearContent(contentBoard);
    ClearContent(contentMy);
    if (catalog && itemViewTemplate) {
        for (const auto& item : catalog->items) {
            if (!item) continue;
            engine::SceneObject* container =
                item->itemType == StoreItemType::Stone ? contentStone : contentBoard;
            if (!container) continue;
            auto make = [&](engine::SceneObject* parent, bool myPage) {
                StoreItemView* view = itemViewTemplate(parent);
                if (!view) return;
                // Named after its item, so scripts and tests can find one row.
                view->GetSceneObject()->SetName("StoreItemView_" + item->itemId);
                view->SetContextMyPage(myPage);
                view->SetPopupMessage(popupMessage);
                // Points into the catalog's items, so that vector must stay unchanged while rows
                // exist. The page flag and popup are set first because Refresh picks the button's
                // action by page.
                view->item = &*item;
                view->Refresh();
            };
            make(container, false);
            const StoreItemState state = StoreService::GetState(&*item);
            // Locked and expired items get no row here at build time. RefreshAll adds and removes
            // no rows, so moving items on or off this page takes a rebuild.
            if (contentMy && (state == StoreItemState::Owned || state == StoreItemState::Active))
                make(contentMy, true);
        }
    }
    CollectItems();
}

// Searches the pages, not the content containers, so a container must sit under its page for its
// rows to be refreshed and counted.
void StorePanel::CollectItems() {
    auto collect = [](engine::SceneObject* page) {
        return page ? page->GetComponentsInChildren<StoreItemView>(true)
                    : std::vector<StoreItemView*>{};
    };
    cachedStoneItems = collect(pageStoneSkins);
    cachedBoardItems = collect(pageBoardSkins);
    cachedMyItems = collect(pageMy);
    UpdateEmptyTips();
}

void StorePanel::UpdateEmptyTips() {
    SetShown(emptyTipStone, cachedStoneItems.empty());
    SetShown(emptyTipBoard, cachedBoardItems.empty());
    SetShown(emptyTipMy, cachedMyItems.empty());
}

engine::SceneObject* StorePanel::PageOf(TabType tab) const {
    switch (tab) {
        case TabType::Stone:
            return pageStoneSkins;
        case TabType::Board:
            return pageBoardSkins;
        case TabType::My:
            return pageMy;
    }
    return nullptr;
}

void StorePanel::ShowTab(TabType tab) {
    currentTab = tab;
    for (const TabType page : {TabType::Stone, TabType::Board, TabType::My})
        SetShown(PageOf(page), page == tab);
    UpdateTabButtons();
}

void StorePanel::UpdateTabButtons() {
    engine::ui::Toggle* toggle = currentTab == TabType::Stone   ? tabStoneToggle
                                 : currentTab == TabType::Board ? tabBoardToggle
                                                                : tabMyToggle;
    // Turning the toggle on can call ShowTab again through its handler; the toggle is on by then,
    // so the second pass ends here.
    if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
}

void StorePanel::RefreshViews(const std::vector<StoreItemView*>& views) {
    for (StoreItemView* view : views)
        view->Refresh();
}

void StorePanel::RefreshAll() {
    RefreshViews(cachedStoneItems);
    RefreshViews(cachedBoardItems);
    RefreshViews(cachedMyItems);
    UpdateEmptyTips();
}

void StorePanel::UpdateCoinDisplay() {
    if (!coinAmount) return;
    const CoinManager* wallet = CoinManager::Instance();
    // Fills in the balance on opening, or an empty text without a wallet; later changes arrive
    // through OnCoinChanged.
    coinAmount->text = wallet ? std::to_string(wallet->Balance()) : std::string();
}

void StorePanel::OnCoinChanged(int newBalance) {
    if (coinAmount) coinAmount->text = std::to_string(newBalance);
}

void StorePanel::OnInventoryChangedHandler() {
    // Rebuilds rather than refreshes, since an item may have joined or left the player's page.
    // This also renews the cached lists that RefreshAll walks next.
    BuildItemsFromCatalog();
    RefreshAll();
}

void StorePanel::ShowToast(const std::string& message) {
    if (popupMessage) popupMessage->Show(message);
}

}  // namespace game
