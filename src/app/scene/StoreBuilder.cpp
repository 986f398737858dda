/*
 * Builds the store overlay: a panel with the coin balance, three tabs, a scrolling page for each,
 * a coin button and a close button. Build makes the widgets first, then adds a StorePanel to the
 * hidden root and hands it pointers to them. The lists are empty at that point; the panel also
 * gets a function that makes one row in a given list through MakeItemView. Rows can therefore be
 * made long after Build has returned, with a copy of the kit instead of this builder.
 */
#include "app/scene/StoreBuilder.h"

#include "ads/AdRewardButton.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "economy/StoreItemView.h"
#include "economy/StorePanel.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UIManager.h"

namespace game::scene {

using engine::ui::TextAnchor;

namespace {

// Placed within the overlay's content; everything on the panel is then measured from the panel's
// own top left corner.
constexpr engine::Rect kPanel{30, 100, 1020, 1720};
constexpr float kInnerWidth = 960;
constexpr float kPageTop = 300;
constexpr float kPageHeight = 1220;
// The lowest part of a row, the remaining text, ends at 170 + 48 = 218, which leaves 12 below it.
constexpr float kRowHeight = 230;
constexpr float kRowGap = 12;
constexpr engine::Color kRowFill{1, 0.98f, 0.92f, 0.55f};
constexpr engine::Color kIconWell{0.45f, 0.33f, 0.2f, 0.12f};

// Item names and descriptions come from the catalog: shown as written, never read as markup.
engine::ui::Text* PlainLabel(engine::SceneObject* parent, const char* name, engine::Rect r,
                             float size, engine::Color color, TextAnchor alignment,
                             bool bold = false) {
    engine::ui::Text* label = UiKit::Label(parent, name, "", r, size, color, alignment, bold);
    label->supportRichText = false;
    label->raycastTarget = false;
    return label;
}

}  // namespace

// Static and given its kit, so the panel's template can call it without a builder. The texts and
// the icon start empty, and the view receives pointers to them.
StoreItemView* StoreBuilder::MakeItemView(const UiKit& kit, engine::SceneObject* container) {
    engine::SceneObject* row =
        UiKit::Box(container, "StoreItemView", {0, 0, kInnerWidth, kRowHeight});
    // The list controls the height of its children, so a row states its height here and not only
    // through its box.
    engine::ui::LayoutElement* layout = row->AddComponent<engine::ui::LayoutElement>();
    layout->preferredHeight = kRowHeight;
    layout->minHeight = kRowHeight;
    UiKit::Rectangle(row, "Background", {0, 0, kInnerWidth, kRowHeight}, kRowFill);
    UiKit::Rectangle(row, "IconWell", {14, 24, 172, 172}, kIconWell);
    // Inset by 4 on each side of the well: 18 - 14 and 28 - 24, with 172 - 2 * 4 = 164 for the
    // size.
    engine::ui::Image* icon =
        UiKit::Box(row, "icon", {18, 28, 164, 164})->AddComponent<engine::ui::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    StoreItemView* view = row->AddComponent<StoreItemView>();
    view->icon = icon;
    view->title =
        PlainLabel(row, "title", {204, 12, 470, 60}, 46, style::kInk, TextAnchor::MiddleLeft, true);
    view->subtitle = PlainLabel(row, "subtitle", {204, 74, 470, 92}, style::kSmallSize,
                                style::kMutedInk, TextAnchor::UpperLeft);
    view->remainingText = PlainLabel(row, "remainingText", {204, 170, 470, 48}, style::kSmallSize,
                                     style::kLacquerRed, TextAnchor::MiddleLeft);
    engine::SceneObject* price = UiKit::Box(row, "priceGroup", {700, 30, 240, 64});
    kit.Image(price, "CoinIcon", art::names::kCoinIcon, {0, 4, 56, 56});
    view->priceText = PlainLabel(price, "priceText", {64, 0, 176, 64}, 46, style::kInk,
                                 TextAnchor::MiddleLeft, true);
    view->priceGroup = price;
    view->actionButton =
        kit.Button(row, "actionButton", "", ButtonLook::Gold, {700, 128, 240, 80}, 40);
    // Relies on the name that UiKit::Button gives its text child, so the two must stay the same.
    view->actionLabel =
        view->actionButton->GetSceneObject()->Find("Label")->GetComponent<engine::ui::Text>();
    return view;
}

// Returns the object that rows go into; the page and its hint come back through the last two
// pointers, which must not be null. The hint is a child of the page and not of the list, so it
// neither scrolls nor takes up a row's place.
engine::SceneObject* StoreBuilder::BuildPage(engine::SceneObject* parent, const char* name,
                                             const char* tip, engine::SceneObject** page,
                                             engine::SceneObject** tipObject) {
    *page = UiKit::Box(parent, name, {30, kPageTop, kInnerWidth, kPageHeight});
    engine::SceneObject* viewport = UiKit::Fill(*page, "Viewport");
    // Invisible, but it gives the viewport a surface to be dragged by, also in the gaps between
    // rows.
    engine::ui::Image* hit = viewport->AddComponent<engine::ui::Image>();
    hit->color = engine::Color::Clear();
    viewport->AddComponent<engine::ui::RectMask2D>();
    engine::ui::ScrollRect* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ui::MovementType::Elastic;
    scroll->scrollSensitivity = 60;

    engine::SceneObject* content = viewport->CreateChild("Content");
    engine::ui::RectTransform* t = content->Transform();
    // Anchored at the top (y runs down): the list grows downwards from there.
    t->SetAnchors({0, 0}, {1, 0});
    t->pivot = {0.5f, 0};
    // The anchors span the viewport's width, so a zero width here means exactly that width; the
    // height comes from the fitter below.
    t->sizeDelta = {0, 0};
    t->anchoredPosition = {0, 0};
    auto* list = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    list->spacing = kRowGap;
    list->childForceExpandHeight = false;
    list->childControlHeight = true;
    list->childControlWidth = true;
    // The content becomes as tall as its rows and gaps. Three rows take 3 * 230 + 2 * 12 = 714 and
    // fit the page's 1220; six take 6 * 230 + 5 * 12 = 1440 and have to scroll.
    content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::FitMode::PreferredSize;
    scroll->content = t;

    *tipObject = UiKit::Label(*page, "EmptyTip", tip, {0, 420, kInnerWidth, 120}, style::kBodySize,
                              style::kMutedInk)
                     ->GetSceneObject();
    return content;
}

void StoreBuilder::BuildCoinButton(engine::SceneObject* box) const {
    engine::ui::Button* button =
        kit.Button(box, "storeAdCoinsButton", "", ButtonLook::Jade, {60, 1560, 440, 120});
    engine::SceneObject* object = button->GetSceneObject();
    kit.Image(object, "Coin", art::names::kCoinIcon, {24, 32, 56, 56});
    // The button's built-in centred label is left empty. This one starts at 90, clear of the coin,
    // which ends at 24 + 56 = 80.
    UiKit::Label(object, "Label", "看广告 +20", {90, 0, 230, 120}, style::kBodySize, style::kIvory,
                 TextAnchor::MiddleLeft, true);
    // Off while the component is set up, so it first becomes active with its button, count text
    // and slot in place.
    object->SetActive(false);
    auto* coins = object->AddComponent<ads::AdRewardButton>();
    coins->button = button;
    coins->countText = UiKit::Label(object, "storeAdCoinsCount", "", {310, 0, 110, 120},
                                    style::kBodySize, style::kIvory, TextAnchor::MiddleRight);
    coins->RequestAdsOfSlot(kStoreCoinsSlot);
    object->SetActive(true);
}

engine::SceneObject* StoreBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "StorePanel", &root);
    engine::SceneObject* box =
        kit.Panel(content, "Panel", PanelLook::Parchment, kPanel)->GetSceneObject();
    UiKit::Label(box, "Title", "商城", {310, 40, 400, 110}, 72, style::kInk,
                 TextAnchor::MiddleCenter, true);
    kit.Image(box, "CoinIcon", art::names::kCoinIcon, {740, 62, 70, 70});
    engine::ui::Text* coins =
        UiKit::Label(box, "coinAmount", "", {822, 52, 170, 90}, style::kBodySize + 4, style::kInk,
                     TextAnchor::MiddleLeft, true);

    // The toggles are not joined to the group here; the panel receives the group and the three
    // toggles separately.
    engine::ui::ToggleGroup* group = box->AddComponent<engine::ui::ToggleGroup>();
    engine::ui::Toggle* stone =
        kit.ChoiceToggle(box, "tabStoneToggle", "棋子", {30, 170, 305, 104});
    // Three tabs of 305 with gaps of 22 run from 30 to 989, which matches the pages' span of 30 to
    // 990.
    engine::ui::Toggle* board =
        kit.ChoiceToggle(box, "tabBoardToggle", "棋盘", {357, 170, 305, 104});
    engine::ui::Toggle* mine = kit.ChoiceToggle(box, "tabMyToggle", "我的", {684, 170, 305, 104});

    engine::SceneObject *stonePage, *boardPage, *myPage, *stoneTip, *boardTip, *myTip;
    engine::SceneObject* stoneList =
        BuildPage(box, "pageStoneSkins", "暂无棋子皮肤", &stonePage, &stoneTip);
    engine::SceneObject* boardList =
        BuildPage(box, "pageBoardSkins", "暂无棋盘皮肤", &boardPage, &boardTip);
    engine::SceneObject* myList =
        BuildPage(box, "pageMy", "还没有皮肤，去棋子或棋盘页看看吧", &myPage, &myTip);

    // Both bottom buttons start at 1560, below the pages' end at 300 + 1220 = 1520. The coin
    // button ends at 60 + 440 = 500, so the two do not meet.
    engine::ui::Button* close =
        kit.Button(box, "storeCloseButton", "返回", ButtonLook::Gold, {560, 1560, 400, 120});
    BuildCoinButton(box);

    // Switched off before the panel component is added, so that it cannot become active with its
    // fields unset. Unlike the coin button, the root is left off.
    root->SetActive(false);
    panel = root->AddComponent<StorePanel>();
    panel->tabStoneToggle = stone;
    panel->tabBoardToggle = board;
    panel->tabMyToggle = mine;
    panel->tabToggleGroup = group;
    panel->pageStoneSkins = stonePage;
    panel->pageBoardSkins = boardPage;
    panel->pageMy = myPage;
    panel->contentStone = stoneList;
    panel->contentBoard = boardList;
    panel->contentMy = myList;
    panel->emptyTipStone = stoneTip;
    panel->emptyTipBoard = boardTip;
    panel->emptyTipMy = myTip;
    panel->catalog = catalog;
    // The kit refers to the long-lived pictures only, so the template keeps a copy.
    panel->itemViewTemplate = [rowKit = kit](engine::SceneObject* container) {
        return MakeItemView(rowKit, container);
    };
    panel->coinAmount = coins;
    panel->popupMessage = popup;
    panel->closeButton = close;
    ui.storePanel = root;
    return root;
}

}  // namespace game::scene
