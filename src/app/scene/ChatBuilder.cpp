/*
 * Builds the quick chat: a bubble inside the match content, and an overlay with a phrase page and
 * an emoji page. The bubble's display object also carries the ChatPanel, which the later steps
 * fill with buttons, sprites and page roots. That object stays inactive until everything is
 * assigned, and Build switches it on at the end. The tabs do not swap the pages themselves but ask
 * the ChatPanel to.
 */
#include "app/scene/ChatBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "art/EmojiPainter.h"
#include "economy/ChatPanel.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/EqualizeVerticalChildren.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::Rect;
using engine::SceneObject;
using engine::ui::TextAnchor;

namespace {

// Centred across the 1080 units of the canvas: 60 + 960 + 60.
constexpr Rect kPanel{60, 300, 960, 1320};
// In the panel's own space; it ends at 330 + 800 = 1130, which leaves 30 units before the close
// button at 1160.
constexpr Rect kPage{40, 330, 880, 800};
constexpr float kPhraseHeight = 104;
constexpr float kEmojiSide = 190;
// Over the lower left of the board, just above Black's avatar; it never catches a tap.
constexpr Rect kBubble{50, 1170, 620, 160};

}  // namespace

SceneObject* ChatBuilder::Build(SceneObject* canvas) {
    // Must come first: it creates the ChatPanel behind the panel field, and the steps below write
    // through that pointer.
    BuildBubble();
    SceneObject* root = nullptr;
    SceneObject* content = UiKit::Overlay(canvas, "SocialPanel", &root);
    SceneObject* box = kit.Panel(content, "Panel", PanelLook::Parchment, kPanel)->GetSceneObject();
    UiKit::Label(box, "Title", "快捷聊天", {0, 40, kPanel.width, 90}, style::kHeadingSize,
                 style::kInk, TextAnchor::MiddleCenter, true);
    kit.Image(box, "CoinIcon", names::kCoinIcon, {40, 150, 70, 70});
    panel->coinText = UiKit::Label(box, "coinText", "0", {120, 150, 260, 70}, style::kBodySize,
                                   style::kLacquerRed, TextAnchor::MiddleLeft, true);
    UiKit::Label(box, "Prices", "每日3条免费，之后5金币/条 · 表情8金币/个",
                 {40, 236, kPanel.width - 80, 60}, style::kSmallSize, style::kMutedInk);
    engine::ui::Button* phraseTab = kit.Button(box, "phraseTabButton", "快捷语", ButtonLook::Gold,
                                               {kPanel.width - 460, 150, 200, 80}, 38);
    engine::ui::Button* emojiTab = kit.Button(box, "emojiTabButton", "表情", ButtonLook::Jade,
                                              {kPanel.width - 240, 150, 200, 80}, 38);
    BuildPhrasePage(box);
    BuildEmojiPage(box);
    panel->closeSocialButton = kit.Button(box, "closeSocialButton", "关闭", ButtonLook::Red,
                                          {(kPanel.width - 400) / 2, 1160, 400, 120});
    // The tab handlers capture the ChatPanel pointer rather than this, since they outlive the
    // builder. The second argument picks the page: true for phrases, false for emoji.
    phraseTab->onClick.Subscribe([chat = panel] { chat->ShowSocialPanel(true, true); });
    emojiTab->onClick.Subscribe([chat = panel] { chat->ShowSocialPanel(true, false); });
    root->SetActive(false);
    panel->socialPanelRoot = root;
    // These pointers are copied as they are now, so the screen that provides the two buttons has
    // to be built before the chat.
    panel->messageButton = ui.messageButton;
    panel->emojiButton = ui.emojiButton;
    // Configured: the controller wires its buttons when its object first comes alive.
    panel->GetSceneObject()->SetActive(true);
    return root;
}

void ChatBuilder::BuildPhrasePage(SceneObject* box) {
    SceneObject* view = UiKit::Box(box, "messagePanel", kPage);
    // A clear image gives the view a surface for the pointer, so that a drag can also start in the
    // gaps between the phrases.
    engine::ui::Image* hit = view->AddComponent<engine::ui::Image>();
    hit->color = engine::Color::Clear();
    view->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ui::MovementType::Elastic;
    scroll->scrollSensitivity = 60;

    SceneObject* list = view->CreateChild("Content");
    engine::ui::RectTransform* t = list->Transform();
    // The list spans the view's width and is pinned to its lower edge. Its height of zero is a
    // placeholder, as the size fitter sets it from the rows.
    t->SetAnchors({0, 0}, {1, 0});
    t->pivot = {0.5f, 0};
    t->sizeDelta = {0, 0};
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 14;
    // The column leaves widths alone, so the buttons keep the page width they are created with.
    column->childControlWidth = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    list->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::FitMode::PreferredSize;
    list->AddComponent<EqualizeVerticalChildren>()->minHeight = kPhraseHeight;
    scroll->content = t;

    // One button per phrase, in the same order, so an index means the same entry in messageButtons
    // and messageTexts. At minimum height a row takes 104 + 14 units, so six whole phrases fit in
    // the 800 of the page and the rest are reached by scrolling.
    for (std::size_t i = 0; i < panel->messageTexts.size(); ++i) {
        engine::ui::Button* button =
            kit.Button(list, "messageButton" + std::to_string(i + 1), "", ButtonLook::Ivory,
                       {0, 0, kPage.width, kPhraseHeight}, style::kSmallSize + 2);
        button->GetSceneObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight =
            kPhraseHeight;
        panel->messageButtons.push_back(button);
    }
    panel->messagePanel = view;
}

void ChatBuilder::BuildEmojiPage(SceneObject* box) {
    SceneObject* page = UiKit::Box(box, "emojiPanel", kPage);
    const int columns = 4;
    // The space left by four emoji is shared by the three gaps: (880 - 760) / 3 = 40.
    const float gap = (kPage.width - columns * kEmojiSide) / (columns - 1);
    for (int i = 0; i < art::EmojiPainter::kCount; ++i) {
        // Emoji 5 is in column 1, row 1, at x = 230 and y = 300. The extra 70 in the row step
        // makes room for the price, whose label reaches 56 units past the button.
        const Rect r{(i % columns) * (kEmojiSide + gap), 40 + (i / columns) * (kEmojiSide + 70),
                     kEmojiSide, kEmojiSide};
        engine::ui::Button* button =
            kit.Button(page, "emojiButton" + std::to_string(i + 1), "", ButtonLook::Ivory, r);
        SceneObject* b = button->GetSceneObject();
        kit.Image(b, "Emoji", names::Emoji(i), {25, 18, kEmojiSide - 50, kEmojiSide - 50});
        kit.Image(page, "PriceIcon" + std::to_string(i + 1), names::kCoinIcon,
                  {r.x + 50, r.y + kEmojiSide + 8, 44, 44});
        UiKit::Label(page, "Price" + std::to_string(i + 1), "8",
                     {r.x + 100, r.y + kEmojiSide + 4, 60, 52}, style::kSmallSize,
                     style::kLacquerRed, TextAnchor::MiddleLeft, true);
        // Both lists grow in the same pass, so that a button and its sprite share an index.
        panel->emojiButtons.push_back(button);
        panel->emojiSprites.push_back(kit.Picture(names::Emoji(i)));
    }
    panel->emojiPanel = page;
}

void ChatBuilder::BuildBubble() {
    SceneObject* display = UiKit::Box(matchContent, "ChatDisplay", kBubble);
    // Switched off before the component is added, so the ChatPanel does not come alive while its
    // fields are still empty.
    display->SetActive(false);
    panel = display->AddComponent<ChatPanel>();
    engine::ui::Image* bubble = kit.Panel(display, "ChatBubble", PanelLook::Parchment,
                                          {0, 0, kBubble.width, kBubble.height});
    bubble->raycastTarget = false;
    SceneObject* b = bubble->GetSceneObject();
    engine::ui::Text* text =
        UiKit::Label(b, "chatMessageText", "", {30, 10, kBubble.width - 60, kBubble.height - 20},
                     style::kBodySize - 4, style::kInk, TextAnchor::MiddleCenter, true);
    // Markup in a message is shown as plain characters instead of being applied.
    text->supportRichText = false;
    text->GetSceneObject()->SetActive(false);
    engine::ui::Image* emoji =
        kit.Image(b, "chatEmojiImage", "", {(kBubble.width - 140) / 2, 10, 140, 140});
    emoji->GetSceneObject()->SetActive(false);
    // The bubble, its text and its emoji are switched off one by one, so showing a message means
    // turning on the bubble as well as the part it needs.
    b->SetActive(false);
    panel->gameMessageText = text;
    panel->gameEmojiImage = emoji;
    panel->displayBubble = b;
    ui.chatPanel = display;
}

}  // namespace game::scene
