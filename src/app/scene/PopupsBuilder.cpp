/*
 * Builds three popups that share one skeleton: PopupRoot makes a separately sorted canvas with
 * centred content, a panel goes into it, and PlainLabel supplies the texts. Each method then hides
 * the root before adding the popup component and filling its fields, so the component is complete
 * by the time the popup is first shown. The component sits on the root itself, and the returned
 * pointer is the caller's handle to it.
 */
#include "app/scene/PopupsBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "economy/PopupMessage.h"
#include "economy/RewardPopup.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/NoticeBanner.h"

namespace game::scene {

namespace {

// Panel positions are relative to the content, and the label and button rectangles to their panel.
// The three panels take separate bands, y 640 to 1080, 1480 to 1630 and 70 to 370, so they do not
// cover each other when shown together.
constexpr engine::Rect kRewardPanel{190, 640, 700, 440};
constexpr engine::Rect kMessagePanel{110, 1480, 860, 150};
constexpr engine::Rect kNoticePanel{60, 70, 960, 300};
constexpr engine::Rect kNoticeText{40, 26, 880, 70};
constexpr engine::Rect kNoticeDetail{40, 100, 880, 60};
constexpr engine::Rect kNoticeButton{320, 186, 320, 88};

// A hidden root over the whole canvas, drawn above the screens, holding a reference-sized
// content object that is returned.
engine::SceneObject* PopupRoot(engine::SceneObject* canvas, const char* name,
                               engine::SceneObject** root) {
    *root = UiKit::Fill(canvas, name);
    auto* sorting = (*root)->AddComponent<engine::ui::Canvas>();
    // Without the override the nested canvas would follow its parent's sorting and the order below
    // would have no effect. The popups share one order value, so it does not rank them among
    // themselves.
    sorting->overrideSorting = true;
    sorting->sortingOrder = PopupsBuilder::kSortingOrder;
    engine::SceneObject* content =
        UiKit::Box(*root, "Content", {0, 0, style::kWidth, style::kHeight});
    engine::ui::RectTransform* t = content->Transform();
    // Centre anchors and a centre pivot keep the reference-sized content in the middle when the
    // canvas is larger than the reference size.
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    return content;
}

// Texts shown here may come from the store (item names): never read as markup.
engine::ui::Text* PlainLabel(engine::SceneObject* parent, const char* name, engine::Rect r,
                             float size, engine::Color color, bool bold = false) {
    engine::ui::Text* label =
        UiKit::Label(parent, name, "", r, size, color, engine::ui::TextAnchor::MiddleCenter, bold);
    label->supportRichText = false;
    // The text must not take a tap meant for what lies beneath it.
    label->raycastTarget = false;
    return label;
}

}  // namespace

RewardPopup* PopupsBuilder::BuildRewardPopup(engine::SceneObject* canvas) const {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = PopupRoot(canvas, "RewardPopup", &root);
    engine::ui::Image* panel = kit.Panel(content, "Panel", PanelLook::Parchment, kRewardPanel);
    // The reward needs no answer, so its panel lets taps through to the screen below.
    panel->raycastTarget = false;
    engine::SceneObject* box = panel->GetSceneObject();
    const float width = kRewardPanel.width;
    engine::ui::Text* title =
        PlainLabel(box, "titleText", {0, 40, width, 100}, style::kHeadingSize, style::kInk, true);
    engine::ui::Text* desc =
        PlainLabel(box, "descText", {40, 150, width - 80, 90}, style::kBodySize, style::kMutedInk);
    kit.Image(box, "CoinIcon", art::names::kCoinIcon, {150, 270, 110, 110});
    engine::ui::Text* amount = PlainLabel(box, "amountText", {270, 260, width - 330, 130},
                                          style::kHeadingSize, style::kLacquerRed, true);
    // PlainLabel centres its text. Here it must start right after the coin, which ends at 260, so
    // the amount begins at 270 however many digits it has.
    amount->alignment = engine::ui::TextAnchor::MiddleLeft;

    // Unlike the managers, the object is not switched on again here: the popup stays hidden until
    // something shows it.
    root->SetActive(false);
    RewardPopup* popup = root->AddComponent<RewardPopup>();
    popup->titleText = title;
    popup->descText = desc;
    popup->amountText = amount;
    return popup;
}

PopupMessage* PopupsBuilder::BuildPopupMessage(engine::SceneObject* canvas) const {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = PopupRoot(canvas, "PopupMessage", &root);
    engine::ui::Image* panel = kit.Panel(content, "Panel", PanelLook::Lacquer, kMessagePanel);
    panel->raycastTarget = false;
    // Inset by 30 on both sides, which leaves 800 of the panel's 860 for the text.
    engine::ui::Text* message = PlainLabel(panel->GetSceneObject(), "messageText",
                                           {30, 0, kMessagePanel.width - 60, kMessagePanel.height},
                                           style::kBodySize, style::kIvory);

    root->SetActive(false);
    PopupMessage* popup = root->AddComponent<PopupMessage>();
    popup->messageText = message;
    return popup;
}

NoticeBanner* PopupsBuilder::BuildNoticeBanner(engine::SceneObject* canvas) const {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = PopupRoot(canvas, "NoticeBanner", &root);
    engine::ui::Image* panel = kit.Panel(content, "Panel", PanelLook::Lacquer, kNoticePanel);
    engine::ui::Text* message = PlainLabel(panel->GetSceneObject(), "messageText", kNoticeText,
                                           style::kBodySize, style::kIvory, true);
    engine::ui::Text* detail = PlainLabel(panel->GetSceneObject(), "detailText", kNoticeDetail,
                                          style::kSmallSize, style::kGold);
    // The button is centred, with 320 on either side of its own 320 in the 960 wide panel.
    engine::ui::Button* close = kit.Button(panel->GetSceneObject(), "noticeCloseButton", "知道了",
                                           ButtonLook::Gold, kNoticeButton, style::kSmallSize + 4);

    root->SetActive(false);
    // The component goes onto the hidden root, so the three fields below are set before it can
    // become active.
    NoticeBanner* banner = root->AddComponent<NoticeBanner>();
    banner->messageText = message;
    banner->detailText = detail;
    banner->closeButton = close;
    return banner;
}

}  // namespace game::scene
