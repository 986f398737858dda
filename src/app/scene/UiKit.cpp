/*
 * Makes the widgets that screens are put together from. Most start in Box or Fill, which create
 * the object and set its rectangle, and then get their components; pictures are looked up through
 * Picture, and stretchable ones are applied through Slice. Screen and Overlay open a whole page:
 * they return the fitted content area for the caller to fill, and give the outer object, the one
 * to show or hide, through root. Child order matters throughout, since later children are drawn
 * over earlier ones.
 */
#include "app/scene/UiKit.h"

#include "app/scene/SafeAreaContentFit.h"
#include "app/scene/SceneStyle.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/SafeAreaController.h"

namespace game::scene {

namespace names = art::names;
using engine::Rect;
using engine::SceneObject;
using engine::ui::TextAnchor;

namespace {

std::string_view ButtonPicture(ButtonLook look) {
    switch (look) {
        case ButtonLook::Gold:
            return names::kButtonGold;
        case ButtonLook::Red:
            return names::kButtonRed;
        case ButtonLook::Jade:
            return names::kButtonJade;
        case ButtonLook::Ivory:
            break;
    }
    // Also covers a value outside the enum, so there is a picture name for any input.
    return names::kButtonIvory;
}

// Goes together with ButtonPicture: a new look gets dark ink text unless it is added here.
engine::Color ButtonTextColor(ButtonLook look) {
    return look == ButtonLook::Red || look == ButtonLook::Jade ? style::kIvory : style::kInk;
}

// The reference-sized area every screen lays out in, fitted into a rectangle kept on the
// screen's safe area (drawn between the backdrop and the content); a taller or wider window adds
// room around it, a notch shrinks it to fit.
SceneObject* CenteredContent(SceneObject* parent) {
    // A sibling of the content, not its parent, so changes to this rectangle reach the content
    // only through SafeAreaContentFit.
    SceneObject* safeArea = parent->CreateChild("SafeArea");
    safeArea->Transform()->Stretch();
    safeArea->AddComponent<SafeAreaController>();
    SceneObject* content = parent->CreateChild("Content");
    engine::ui::RectTransform* t = content->Transform();
    // With both anchors on one point, sizeDelta is the size itself and not a difference from the
    // parent's size.
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->sizeDelta = {style::kWidth, style::kHeight};
    content->AddComponent<SafeAreaContentFit>()->area = safeArea->Transform();
    return content;
}

}  // namespace

// Tries the art library first, then the registry. The result can be null, which is why Screen and
// Panel have a plain colour to fall back on.
const engine::Sprite* UiKit::Picture(std::string_view name) const {
    if (const engine::Sprite* picture = art_.Find(name)) return picture;
    // Widgets made after start-up (the store's rows) find the pictures where the library handed
    // them over: the resources registry, under "Sprites/".
    if (name.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>("Sprites/" + std::string(name));
}

// Takes r from the parent's top left corner with y running down, and turns it into a centre and a
// size: {700, 30, 240, 64} gives the position (820, 62) and the size (240, 64). With the pivot in
// the middle, scaling the object leaves its centre in place.
SceneObject* UiKit::Box(SceneObject* parent, std::string name, Rect r) {
    SceneObject* object = parent->CreateChild(std::move(name));
    engine::ui::RectTransform* t = object->Transform();
    t->anchorMin = t->anchorMax = {0, 0};
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {r.x + r.width / 2, r.y + r.height / 2};
    t->sizeDelta = {r.width, r.height};
    return object;
}

SceneObject* UiKit::Fill(SceneObject* parent, std::string name) {
    SceneObject* object = parent->CreateChild(std::move(name));
    object->Transform()->Stretch();
    return object;
}

// The backdrop hangs on the screen itself and not on the returned content, so it fills the whole
// window, also outside the safe area.
SceneObject* UiKit::Screen(SceneObject* canvas, std::string name, SceneObject** root) const {
    SceneObject* screen = Fill(canvas, std::move(name));
    engine::ui::Image* backdrop = Fill(screen, "Background")->AddComponent<engine::ui::Image>();
    backdrop->sprite = Picture(names::kMenuBackground);
    // The colour tints the sprite, so white shows the picture as drawn; without a picture, the
    // image is a plain ivory area.
    backdrop->color = backdrop->sprite ? engine::Color::White() : style::kIvory;
    backdrop->backdrop = true;
    if (root) *root = screen;
    return CenteredContent(screen);
}

SceneObject* UiKit::Overlay(SceneObject* canvas, std::string name, SceneObject** root) {
    SceneObject* overlay = Fill(canvas, std::move(name));
    // The veil keeps its default raycastTarget, where Rectangle turns it off; with it off, presses
    // beside the panel could reach the screen below.
    Fill(overlay, "Veil")->AddComponent<engine::ui::Image>()->color = style::kBackdrop;
    if (root) *root = overlay;
    return CenteredContent(overlay);
}

engine::ui::Image* UiKit::Image(SceneObject* parent, std::string name, std::string_view picture,
                                Rect r) const {
    engine::ui::Image* image = Box(parent, std::move(name), r)->AddComponent<engine::ui::Image>();
    image->sprite = Picture(picture);
    // Makes r a limit and not the exact size: a picture of another shape is fitted inside it.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::ui::Image* UiKit::Rectangle(SceneObject* parent, std::string name, Rect r,
                                    engine::Color color) {
    engine::ui::Image* image = Box(parent, std::move(name), r)->AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void UiKit::Slice(engine::ui::Image* image, std::string_view picture) const {
    image->sprite = Picture(picture);
    // A picture without a border keeps the image's default type and is stretched whole, corners
    // included.
    if (const auto border = art_.Border(picture)) {
        image->type = engine::ui::ImageType::Sliced;
        // The order is left, right, top, bottom.
        image->sliceBorder = {static_cast<float>(border->left), static_cast<float>(border->right),
                              static_cast<float>(border->top), static_cast<float>(border->bottom)};
    }
}

engine::ui::Image* UiKit::Sliced(SceneObject* parent, std::string name, std::string_view picture,
                                 Rect r) const {
    engine::ui::Image* image = Box(parent, std::move(name), r)->AddComponent<engine::ui::Image>();
    Slice(image, picture);
    image->raycastTarget = false;
    return image;
}

// Differs from Sliced in two ways: raycastTarget is left at its default, so the panel can stop
// presses, and a missing picture is replaced by a plain colour. The colour is not touched when
// there is a picture, as it would tint it.
engine::ui::Image* UiKit::Panel(SceneObject* parent, std::string name, PanelLook look,
                                Rect r) const {
    engine::ui::Image* image = Box(parent, std::move(name), r)->AddComponent<engine::ui::Image>();
    Slice(image, look == PanelLook::Parchment ? names::kPanelParchment : names::kPanelLacquer);
    if (!image->sprite)
        image->color = look == PanelLook::Parchment ? style::kIvory : style::kLacquerRed;
    return image;
}

engine::ui::Text* UiKit::Label(SceneObject* parent, std::string name, std::string text, Rect r,
                               float size, engine::Color color, TextAnchor alignment, bool bold) {
    engine::ui::Text* label = Box(parent, std::move(name), r)->AddComponent<engine::ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
    // Lets a press on the text reach the button or toggle beneath it.
    label->raycastTarget = false;
    return label;
}

// The face and the Button component share one object, and the text is a child named "Label". That
// child is made even for an empty text, and StoreBuilder looks it up by this name.
engine::ui::Button* UiKit::Button(SceneObject* parent, std::string name, std::string label,
                                  ButtonLook look, Rect r, float size) const {
    SceneObject* object = Box(parent, std::move(name), r);
    engine::ui::Image* face = object->AddComponent<engine::ui::Image>();
    Slice(face, ButtonPicture(look));
    engine::ui::Button* button = object->AddComponent<engine::ui::Button>();
    // Leave room for the button's lower rim, where its pressed depth is drawn.
    Label(object, "Label", std::move(label), {0, 0, r.width, r.height - 8}, size,
          ButtonTextColor(look), TextAnchor::MiddleCenter, true);
    return button;
}

// The ivory face is there in both states; the gold one lies over it as the toggle's graphic, shown
// while the toggle is on.
engine::ui::Toggle* UiKit::ChoiceToggle(SceneObject* parent, std::string name, std::string label,
                                        Rect r) const {
    SceneObject* object = Box(parent, std::move(name), r);
    Slice(object->AddComponent<engine::ui::Image>(), names::kButtonIvory);
    engine::ui::Toggle* toggle = object->AddComponent<engine::ui::Toggle>();
    engine::ui::Image* lit = Fill(object, "Checkmark")->AddComponent<engine::ui::Image>();
    Slice(lit, names::kButtonGold);
    lit->raycastTarget = false;
    toggle->graphic = lit;
    // Made after the checkmark so that it is drawn above it; in the other order the gold face
    // would hide the text.
    Label(object, "Label", std::move(label), {0, 0, r.width, r.height - 8}, style::kButtonSize,
          style::kInk, TextAnchor::MiddleCenter, true);
    return toggle;
}

engine::ui::Toggle* UiKit::CheckToggle(SceneObject* parent, std::string name, Rect r) const {
    SceneObject* object = Box(parent, std::move(name), r);
    Slice(object->AddComponent<engine::ui::Image>(), names::kButtonIvory);
    engine::ui::Toggle* toggle = object->AddComponent<engine::ui::Toggle>();
    // The mark is centred across but sits a little high, clear of the face's lower rim: a box of
    // 100 by 100 gives {15, 10, 70, 70}.
    toggle->graphic = Image(object, "Checkmark", names::kCasualIcon,
                            {r.width * 0.15f, r.height * 0.1f, r.width * 0.7f, r.height * 0.7f});
    return toggle;
}

// Serves both as a control with a knob and, when not interactive, as a bar that fills the whole of
// r and lets presses through.
engine::ui::Slider* UiKit::Slider(SceneObject* parent, std::string name, Rect r,
                                  bool interactive) const {
    SceneObject* object = Box(parent, std::move(name), r);
    // The whole row catches presses; the visible track is a thin bar through its middle.
    engine::ui::Image* hit = object->AddComponent<engine::ui::Image>();
    hit->color = engine::Color::Clear();
    hit->raycastTarget = interactive;
    engine::ui::Slider* slider = object->AddComponent<engine::ui::Slider>();
    slider->interactable = interactive;
    slider->transition = engine::ui::SelectableTransition::None;
    const float track = interactive ? 18 : r.height;
    // The track is shortened by half a knob at each end, so the knob can reach both ends and stay
    // inside r. An interactive row of 600 by 60 has a knob of 60 and an area of {30, 21, 540, 18};
    // a plain bar of that size has {0, 0, 600, 60}.
    const float knob = interactive ? r.height : 0;
    SceneObject* area =
        Box(object, "Fill Area", {knob / 2, (r.height - track) / 2, r.width - knob, track});
    engine::ui::Image* trackImage = Fill(area, "Track")->AddComponent<engine::ui::Image>();
    trackImage->color = style::kTrack;
    trackImage->raycastTarget = false;
    engine::ui::Image* fill = Fill(area, "Fill")->AddComponent<engine::ui::Image>();
    fill->color = style::kTrackFill;
    fill->raycastTarget = false;
    // The slider resizes this rectangle to show its value; the track behind it keeps its full
    // length.
    slider->fillRect = fill->GetSceneObject()->Transform();
    if (interactive) {
        SceneObject* handleArea = Fill(area, "Handle Slide Area");
        engine::ui::Image* handle =
            handleArea->CreateChild("Handle")->AddComponent<engine::ui::Image>();
        // The slider spans the handle over the area's height; the size adds what it lacks.
        engine::ui::RectTransform* t = handle->GetSceneObject()->Transform();
        // In a row 60 high the area is 18 high, so 60 - 18 = 42 is added to make 60. The width is
        // not spanned and is given in full.
        t->sizeDelta = {knob, knob - track};
        handle->sprite = Picture(names::Stone(false, 0));
        handle->preserveAspect = true;
        handle->raycastTarget = false;
        slider->handleRect = t;
    }
    return slider;
}

// The caption and the arrow share the face without overlapping: at a width of 500 the caption runs
// from 40 to 400 and the arrow from 400 to 460. The arrow is only a label, so a press on it goes
// to the face.
engine::ui::Dropdown* UiKit::Dropdown(SceneObject* parent, std::string name, Rect r) const {
    SceneObject* object = Box(parent, std::move(name), r);
    Slice(object->AddComponent<engine::ui::Image>(), names::kButtonIvory);
    engine::ui::Dropdown* dropdown = object->AddComponent<engine::ui::Dropdown>();
    dropdown->captionText = Label(object, "Label", "", {40, 0, r.width - 140, r.height - 8},
                                  style::kButtonSize, style::kInk, TextAnchor::MiddleLeft, true);
    Label(object, "Arrow", "▼", {r.width - 100, 0, 60, r.height - 8}, style::kSmallSize,
          style::kMutedInk);
    dropdown->itemFontSize = style::kBodySize;
    dropdown->listColor = style::kIvory;
    // The open list covers what lies below it: framed, with the rest of the screen dimmed.
    dropdown->listEdgeColor = style::kMutedInk;
    dropdown->listEdgeWidth = 5;
    dropdown->outsideVeilColor = style::kDropdownVeil;
    dropdown->itemColor = style::kIvory;
    dropdown->selectedItemColor = style::kGold;
    dropdown->itemTextColor = style::kInk;
    return dropdown;
}

// Returns the content, not the view. The caller must put something with a preferred height on it,
// since the fitter takes the height from there.
SceneObject* UiKit::VerticalScroll(SceneObject* parent, std::string name, Rect r) {
    SceneObject* view = Box(parent, std::move(name), r);
    // Invisible, but needed as a surface that catches drags.
    engine::ui::Image* hit = view->AddComponent<engine::ui::Image>();
    hit->color = engine::Color::Clear();
    view->AddComponent<engine::ui::RectMask2D>();
    engine::ui::ScrollRect* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ui::MovementType::Elastic;
    scroll->scrollSensitivity = 60;

    SceneObject* content = view->CreateChild("Content");
    engine::ui::RectTransform* t = content->Transform();
    // Spans the view's width at its top edge; with the pivot also at the top, added height extends
    // downwards.
    t->SetAnchors({0, 0}, {1, 0});
    t->pivot = {0.5f, 0};
    t->sizeDelta = {0, 0};
    content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::FitMode::PreferredSize;
    scroll->content = t;
    return content;
}

// The text sits on the content object itself, so the fitter makes the content as tall as the
// wrapped text and long texts can scroll.
engine::ui::Text* UiKit::ScrollText(SceneObject* parent, std::string name, std::string text, Rect r,
                                    float size) const {
    SceneObject* content = VerticalScroll(parent, std::move(name), r);
    engine::ui::Text* body = content->AddComponent<engine::ui::Text>();
    body->text = std::move(text);
    body->fontSize = size;
    body->color = style::kInk;
    body->lineSpacing = 1.25f;
    body->raycastTarget = false;
    return body;
}

}  // namespace game::scene
