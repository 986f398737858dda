/*
 * Builds the profile screen: a card with the player's data, the avatar picker, the match history
 * and the close button. Build creates the panel component first and passes it to the helpers,
 * which fill in its fields as they create the widgets. Avatar cells and history rows are not made
 * here; the panel and the record list receive the functions AvatarButton and Row and call them
 * when they need an item. The root is hidden at the end and stored in `ui`.
 */
#include "app/scene/ProfileBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "progress/GalleryButton.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/RecordItem.h"
#include "ui/RecordPanel.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::Rect;
using engine::SceneObject;
using engine::ui::TextAnchor;

namespace {

// The card ends at 750. The picker, 770 to 1290, deliberately shares space with the history title
// at 770 and the history frame at 850 to 1640, since it is opened over them.
constexpr Rect kCard{60, 190, 960, 560};
constexpr float kInfoX = 340;
constexpr float kInfoWidth = 580;
constexpr Rect kPicker{40, 770, 1000, 520};
constexpr Rect kHistory{60, 850, 960, 790};
constexpr float kRowHeight = 124;
constexpr float kRowSpacing = 12;
// The picker keeps its cells' numbers and is scaled to fit its view.
constexpr float kGridWidth =
    PlayerProfilePanel::GRID_COLUMNS * PlayerProfilePanel::CELL_SIZE +
    (PlayerProfilePanel::GRID_COLUMNS - 1) * PlayerProfilePanel::CELL_SPACING;
constexpr float kGridRows = 3;
// Three cells and the two gaps between them, in unscaled cell units like the width.
constexpr float kGridHeight =
    kGridRows * PlayerProfilePanel::CELL_SIZE + (kGridRows - 1) * PlayerProfilePanel::CELL_SPACING;
// Relative to the picker. The view ends at 404, just above the hint line that starts at 410.
constexpr Rect kGridView{30, 34, 940, 370};

// A name field: a light box, the typed text (never read as markup) and a placeholder.
engine::ui::InputField* NameField(SceneObject* parent, Rect r, int characterLimit) {
    SceneObject* box = UiKit::Box(parent, "nameInputField", r);
    engine::ui::Image* background = box->AddComponent<engine::ui::Image>();
    background->color = {1, 0.98f, 0.93f, 0.9f};
    engine::ui::InputField* field = box->AddComponent<engine::ui::InputField>();
    // The field shows its state on the light box, so the box image has to exist before it is
    // assigned.
    field->targetGraphic = background;
    field->characterLimit = characterLimit;
    // The text keeps 24 free at both ends: in the 580 wide field of the card it is 532 wide.
    engine::ui::Text* text =
        UiKit::Label(box, "Text", "", {24, 0, r.width - 48, r.height}, style::kBodySize + 6,
                     style::kInk, TextAnchor::MiddleLeft, true);
    text->supportRichText = false;
    // A name stays on one line; wrapping would push part of it out of the low box.
    text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    field->textComponent = text;
    engine::ui::Text* placeholder =
        UiKit::Label(box, "Placeholder", "输入昵称", {24, 0, r.width - 48, r.height},
                     style::kBodySize, style::kMutedInk, TextAnchor::MiddleLeft);
    placeholder->supportRichText = false;
    field->placeholder = placeholder;
    return field;
}

}  // namespace

SceneObject* ProfileBuilder::Build(SceneObject* canvas) {
    SceneObject* root = nullptr;
    SceneObject* content = kit.Screen(canvas, "PlayerProfilePanel", &root);
    PlayerProfilePanel* panel = root->AddComponent<PlayerProfilePanel>();
    UiKit::Label(content, "Title", "个人资料", {0, 50, style::kWidth, 120}, 80, style::kInk,
                 TextAnchor::MiddleCenter, true);
    BuildCard(content, *panel);
    panel->recordPanel = BuildHistory(content);
    panel->closeButton =
        kit.Button(content, "closeButton", "返回", ButtonLook::Gold, {240, 1690, 600, 130});
    // Built after the history and the close button, so that it lies over the history it overlaps.
    BuildPicker(content, *panel);

    GalleryButton* gallery = root->AddComponent<GalleryButton>();
    gallery->galleryIcon = kit.Picture(names::kCameraIcon);
    // The pointer is copied now, so the message popup must have been built and given to this
    // builder before Build runs.
    gallery->popupMessage = popup;
    panel->galleryButton = gallery;
    panel->galleryIconSprite = kit.Picture(names::kCameraIcon);
    // Handed over as a plain function without a builder object, so the panel can still make cells
    // after this builder is gone.
    panel->avatarButtonTemplate = AvatarButton;
    root->SetActive(false);
    ui.playerProfilePanel = root;
    return root;
}

// The card has two columns: avatar and its button at x 40 to 300, and name, title, progress and
// figures at x 340 to 920. Both keep 40 from the card's edges.
void ProfileBuilder::BuildCard(SceneObject* content, PlayerProfilePanel& panel) const {
    SceneObject* card = kit.Panel(content, "Card", PanelLook::Parchment, kCard)->GetSceneObject();
    kit.Image(card, "AvatarFrame", names::kAvatarRingTrack, {40, 40, 260, 260});
    // The picture is inset by 22 on each side of the 260 frame, so the ring stays visible around
    // it.
    panel.currentAvatarImage =
        kit.Image(card, "currentAvatarImage", names::Avatar(0), {62, 62, 216, 216});
    panel.currentAvatarImage->preserveAspect = true;
    panel.toggleAvatarGridButton = kit.Button(card, "toggleAvatarGridButton", "更换头像",
                                              ButtonLook::Ivory, {40, 330, 260, 100}, 40);

    panel.nameInputField = NameField(card, {kInfoX, 40, kInfoWidth, 110}, kNameCharacterLimit);
    panel.titleText =
        UiKit::Label(card, "titleText", "学徒", {kInfoX, 170, kInfoWidth, 70},
                     style::kHeadingSize - 8, style::kInk, TextAnchor::MiddleLeft, true);
    // Titles come in light colours (the first one a pale grey): a dark edge keeps them readable
    // on the parchment.
    auto* edge = panel.titleText->GetSceneObject()->AddComponent<engine::ui::Outline>();
    edge->effectColor = {0.2f, 0.13f, 0.08f, 0.7f};
    edge->effectDistance = {1.5f, 1.5f};
    UiKit::Rectangle(card, "TitleProgressTrack", {kInfoX, 256, kInfoWidth, 34}, style::kTrack);
    // The fill has the same rectangle as the track under it and is revealed by its amount, not
    // resized. An amount of 0.4 would show 232 of the 580 units; 0 shows the bare track.
    panel.titleProgressFill = UiKit::Rectangle(card, "titleProgressFill",
                                               {kInfoX, 256, kInfoWidth, 34}, style::kTrackFill);
    panel.titleProgressFill->type = engine::ui::ImageType::Filled;
    panel.titleProgressFill->fillMethod = engine::ui::FillMethod::Horizontal;
    panel.titleProgressFill->fillOrigin = 0;
    panel.titleProgressFill->fillAmount = 0;
    panel.titleProgressText =
        UiKit::Label(card, "titleProgressText", "0 / 5", {kInfoX, 294, kInfoWidth, 56},
                     style::kSmallSize, style::kInk, TextAnchor::MiddleRight);

    kit.Image(card, "CoinIcon", names::kCoinIcon, {kInfoX, 370, 56, 56});
    // The text box is centred on y 398, the same line as the coin's middle.
    panel.coinText = UiKit::Label(card, "coinText", "金币：0", {kInfoX + 70, 363, 500, 70},
                                  style::kBodySize + 4, style::kInk, TextAnchor::MiddleLeft, true);
    panel.winsText = UiKit::Label(card, "winsText", "胜利场次：0", {kInfoX, 450, 300, 70},
                                  style::kBodySize, style::kInk, TextAnchor::MiddleLeft);
    panel.winRateText = UiKit::Label(card, "winRateText", "胜率：0%", {kInfoX + 310, 450, 270, 70},
                                     style::kBodySize, style::kInk, TextAnchor::MiddleLeft);
}

void ProfileBuilder::BuildPicker(SceneObject* content, PlayerProfilePanel& panel) const {
    engine::ui::Image* back =
        kit.Panel(content, "AvatarGridScrollView", PanelLook::Lacquer, kPicker);
    SceneObject* picker = back->GetSceneObject();
    engine::ui::ScrollRect* scroll = picker->AddComponent<engine::ui::ScrollRect>();
    // The grid is scaled to the width of the view, so sideways scrolling would have nothing to
    // reveal.
    scroll->horizontal = false;

    SceneObject* viewport = UiKit::Box(picker, "Viewport", kGridView);
    viewport->AddComponent<engine::ui::RectMask2D>();
    // An invisible image gives the whole view a surface to hit, so a drag that starts in a gap
    // between cells can still scroll.
    engine::ui::Image* hit = viewport->AddComponent<engine::ui::Image>();
    hit->color = engine::Color::Clear();
    scroll->viewport = viewport->Transform();

    SceneObject* grid = viewport->CreateChild("AvatarGridContainer");
    engine::ui::RectTransform* t = grid->Transform();
    // Anchor and pivot sit at the top centre. The grid therefore hangs from the top of the view,
    // and scaling keeps its top edge and its horizontal centre in place.
    t->anchorMin = t->anchorMax = {0.5f, 0};
    t->pivot = {0.5f, 0};
    t->sizeDelta = {kGridWidth, kGridHeight};
    // Room above the first row for the enlarged chosen cell.
    t->anchoredPosition = {0, 10};
    // One factor for both directions keeps the cells square. A grid 1175 wide would get 940 / 1175
    // = 0.8, while the cells inside keep their unscaled positions.
    t->SetScale(kGridView.width / kGridWidth);
    scroll->content = t;

    panel.galleryHintText = UiKit::Label(picker, "GalleryHint", "", {30, 410, 940, 84},
                                         style::kSmallSize, style::kGold, TextAnchor::MiddleCenter);
    // The panel receives the outermost object, not the child with the similar name, so the handle
    // covers the backdrop, the view and the hint together.
    panel.avatarGridContainer = picker;
}

RecordPanel* ProfileBuilder::BuildHistory(SceneObject* content) const {
    UiKit::Label(content, "HistoryTitle", "对局记录", {60, 770, 960, 80}, style::kHeadingSize - 8,
                 style::kInk, TextAnchor::MiddleLeft, true);
    SceneObject* frame =
        kit.Panel(content, "recordPanel", PanelLook::Parchment, kHistory)->GetSceneObject();
    RecordPanel* records = frame->AddComponent<RecordPanel>();
    // Kept as an object so that it can be shown or hidden as a whole, depending on whether there
    // are records.
    records->emptyHint =
        UiKit::Label(frame, "EmptyHint", "还没有对局记录", {0, 0, kHistory.width, 160},
                     style::kBodySize, style::kMutedInk)
            ->GetSceneObject();

    // An inset of 24 on each side leaves a list 912 wide and 742 high. Row computes the same
    // width, so the two must change together.
    SceneObject* list = UiKit::VerticalScroll(frame, "ScrollView",
                                              {24, 24, kHistory.width - 48, kHistory.height - 48});
    auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    // With both height options off, the rows keep their own 124 and the layout just stacks them.
    // Five rows take 5 * 124 + 4 * 12 = 668 and fit the view; a sixth makes 804 and needs
    // scrolling.
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    records->contentContainer = list;
    // The function holds its own copy of the kit instead of the builder, because rows are made
    // later, when the builder may no longer exist. Whatever the kit refers to must still be alive
    // then.
    records->recordItemTemplate = [kit = kit](SceneObject* parent, const std::string& name) {
        return Row(kit, parent, name);
    };
    return records;
}

// Makes an empty square cell at the origin; its picture and place in the grid are left to the
// caller.
engine::ui::Button* ProfileBuilder::AvatarButton(SceneObject* parent, const std::string& name) {
    SceneObject* cell = UiKit::Box(
        parent, name, {0, 0, PlayerProfilePanel::CELL_SIZE, PlayerProfilePanel::CELL_SIZE});
    engine::ui::Image* image = cell->AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    engine::ui::Button* button = cell->AddComponent<engine::ui::Button>();
    // Ties the button's visual state to the avatar picture, the one graphic in the cell.
    button->targetGraphic = image;
    return button;
}

// Builds one history row with sample texts and returns the component whose fields take the real
// record. It is static and gets the kit as a parameter, so it can serve as the list's template
// without a builder.
RecordItem* ProfileBuilder::Row(const UiKit& kit, SceneObject* parent, const std::string& name) {
    const float width = kHistory.width - 48;
    SceneObject* row = UiKit::Box(parent, name, {0, 0, width, kRowHeight});
    engine::ui::Image* back = row->AddComponent<engine::ui::Image>();
    back->color = {1, 0.98f, 0.93f, 0.55f};
    // The row's backdrop is decoration and leaves drags to the list behind it.
    back->raycastTarget = false;
    RecordItem* item = row->AddComponent<RecordItem>();
    item->iconImage = kit.Image(row, "Icon", names::Avatar(0), {16, 12, 100, 100});
    item->iconImage->preserveAspect = true;
    // The same avatar as the starting icon, kept separately so the item still has it after
    // iconImage has been given another picture.
    item->defaultPlayerIcon = kit.Picture(names::Avatar(0));
    item->resultTagText =
        UiKit::Label(row, "ResultTag", "胜利", {136, 10, 130, 104}, style::kBodySize + 6,
                     style::kInk, TextAnchor::MiddleLeft, true);
    item->modeLabelText = UiKit::Label(row, "ModeLabel", "AI 对战", {270, 12, 220, 54},
                                       style::kSmallSize, style::kInk, TextAnchor::MiddleLeft);
    item->timeStampText = UiKit::Label(row, "TimeStamp", "", {270, 62, 260, 50}, style::kSmallSize,
                                       style::kMutedInk, TextAnchor::MiddleLeft);
    // Icons and amounts are centred on y 62, half the row height. The columns run on without
    // overlapping, from the coin at 540 to the score text ending at 876, inside the 912 wide row.
    item->coinIcon = kit.Image(row, "CoinIcon", names::kCoinIcon, {540, 37, 50, 50});
    item->coinAmountText =
        UiKit::Label(row, "CoinAmount", "+5", {596, 10, 110, 104}, style::kBodySize, style::kInk,
                     TextAnchor::MiddleLeft, true);
    item->scoreIcon = kit.Image(row, "ScoreIcon", names::TitleIcon(0), {710, 37, 50, 50});
    item->scoreDeltaText =
        UiKit::Label(row, "ScoreDelta", "+1", {766, 10, 110, 104}, style::kBodySize, style::kInk,
                     TextAnchor::MiddleLeft, true);
    return item;
}

}  // namespace game::scene
