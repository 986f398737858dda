/*
 * Keeps a chosen index into a list of options, shows it in a caption and lets the user change it
 * in a popup that Show builds anew each time. The popup is a child of the control and holds a
 * screen-wide blocker button, an optional frame and a masked, scrolling list with one button per
 * option. Those buttons call back into the control, to Hide or to Choose. A non-null popup_ means
 * the list is open; on disable it moves to stalePopup_ for later destruction.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

constexpr int POPUP_SORTING_ORDER = 30000;
constexpr float LABEL_INSET = 24;

}  // namespace

Dropdown::Dropdown() { WatchReferences(); }

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // With no options the range is 0 to 0, so any value becomes 0. With three options, SetValue(7)
    // stores 2, and repeating it raises nothing because the clamped value is the same.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed before the event, so listeners already find the new caption.
    RefreshShownValue();
    if (notify && changed) onValueChanged.Raise(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptionData(const std::vector<DropdownOption>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the value without raising onValueChanged, even when it was not 0.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and may have shrunk since the value was set, so the index is checked
    // before use.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (captionText) {
        // The conditional yields a temporary string in both cases, a copy of the option's text or
        // an empty one; binding it to the reference keeps it alive.
        const std::string& shown = has ? options[value_].text : std::string();
        if (captionText->text != shown) captionText->text = shown;
    }
    if (captionImage) {
        captionImage->sprite = has ? options[value_].image : nullptr;
        // An enabled image without a sprite would be drawn as a plain rectangle, so it is switched
        // off.
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::RefreshVisual() {
    Selectable::RefreshVisual();
    // Catches options removed directly from the vector. The value is pulled back into range
    // without an event.
    if (value_ >= static_cast<int>(options.size()))
        value_ = std::max(0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (popup_) CoverScreen();
}

std::uint32_t Dropdown::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::PointerClick;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

SceneObject* Dropdown::ListObject() const { return popup_ ? popup_->GetSceneObject() : nullptr; }

void Dropdown::Show() {
    // The check for empty options also guarantees a count of at least 1, which the clamp of the
    // visible rows needs for a valid range.
    if (popup_ || !IsInteractable() || options.empty()) return;
    if (stalePopup_) {
        Object().GetWorld().Destroy(stalePopup_->GetSceneObject());
        stalePopup_ = nullptr;
    }
    RectTransform* own = GetRectTransform();
    Canvas* canvas = own->GetRootCanvas();
    if (!canvas) return;
    const Vector2 size = own->GetSize();
    const float rowHeight = itemHeight > 0 ? itemHeight : size.y;
    const int count = static_cast<int>(options.size());
    // With ten options, a maximum of 6 and rows of 40, six rows show and the list is 240 high.
    const int shown = std::clamp(maxVisibleItems, 1, count);
    const float listHeight = rowHeight * static_cast<float>(shown);

    // The popup is a child of the control, in a canvas of its own drawn above everything, so
    // it follows the control and goes away with it.
    SceneObject* popup = Object().CreateChild("Dropdown List");
    popup->Transform()->Stretch();
    // Keeps a layout group on the control from placing the popup among its other children.
    popup->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = POPUP_SORTING_ORDER;

    // Created before the list so that it lies underneath: the raycast keeps the last graphic
    // visited, and only taps outside the list reach the blocker.
    SceneObject* blocker = popup->CreateChild("Blocker");
    blocker->AddComponent<Image>()->color = outsideVeilColor;
    Button* close = blocker->AddComponent<Button>();
    close->transition = SelectableTransition::None;
    close->onClick.Subscribe([this] { Hide(); });

    // Below the control when the list fits there, otherwise above it.
    const Rect world = own->GetWorldRect();
    // Converts the list's height to pixels. A control 50 units high that covers 100 pixels gives
    // 2, so a list of 240 units needs 480 pixels.
    const float pixelsPerUnit = world.height > 0 && size.y > 0 ? world.height / size.y : 1;
    // On a screen 1080 high, a control at y 900 and 60 high has no room below for 300 pixels, but
    // has it above. When neither side has room, the list goes below.
    const bool below = world.y + world.height + listHeight * pixelsPerUnit <=
                           static_cast<float>(Screen::Height()) ||
                       world.y < listHeight * pixelsPerUnit;
    // The frame lies under the list and reaches past it on every side.
    if (listEdgeColor.a > 0 && listEdgeWidth > 0) {
        SceneObject* edge = popup->CreateChild("Edge");
        RectTransform* edgeRect = edge->Transform();
        edgeRect->anchorMin = {0, below ? 1.f : 0.f};
        edgeRect->anchorMax = {1, below ? 1.f : 0.f};
        edgeRect->pivot = {0.5f, below ? 0.f : 1.f};
        // The list starts at the control's edge, so the frame begins one edge width before it, and
        // twice that width in its size covers the far side as well.
        edgeRect->anchoredPosition = {0, below ? -listEdgeWidth : listEdgeWidth};
        edgeRect->sizeDelta = {2 * listEdgeWidth, listHeight + 2 * listEdgeWidth};
        Image* frame = edge->AddComponent<Image>();
        frame->color = listEdgeColor;
        // Taps on the frame pass through to the blocker and close the list.
        frame->raycastTarget = false;
    }
    SceneObject* list = popup->CreateChild("List");
    RectTransform* listRect = list->Transform();
    listRect->anchorMin = {0, below ? 1.f : 0.f};
    listRect->anchorMax = {1, below ? 1.f : 0.f};
    listRect->pivot = {0.5f, below ? 0.f : 1.f};
    listRect->anchoredPosition = {0, 0};
    listRect->sizeDelta = {0, listHeight};
    Image* background = list->AddComponent<Image>();
    background->color = listColor;
    background->sprite = listSprite;
    list->AddComponent<RectMask2D>();
    ScrollRect* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = count > shown;

    SceneObject* content = list->CreateChild("Content");
    RectTransform* contentRect = content->Transform();
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {1, 0};
    contentRect->pivot = {0.5f, 0};
    contentRect->sizeDelta = {0, rowHeight * static_cast<float>(count)};
    scroll->content = contentRect;
    // Scrolled so the chosen option is in view.
    const float hidden = rowHeight * static_cast<float>(count - shown);
    // Centres the chosen row where the scroll range allows. With rows of 40, ten options, a list
    // of 240 and value 5, the shift is 200 - 120 + 20 = 100, within 0 to 160, and the middle of
    // row 5 lands at 120, half the list.
    contentRect->anchoredPosition = {
        0, -std::clamp(rowHeight * static_cast<float>(value_) - listHeight / 2 + rowHeight / 2, 0.f,
                       std::max(0.f, hidden))};

    const float fontSize =
        itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 32.f);
    for (int i = 0; i < count; ++i) {
        SceneObject* item = content->CreateChild("Item " + std::to_string(i));
        RectTransform* itemRect = item->Transform();
        itemRect->anchorMin = {0, 0};
        itemRect->anchorMax = {1, 0};
        itemRect->pivot = {0.5f, 0};
        itemRect->sizeDelta = {0, rowHeight};
        itemRect->anchoredPosition = {0, rowHeight * static_cast<float>(i)};
        item->AddComponent<Image>()->color = i == value_ ? selectedItemColor : itemColor;
        // The index is captured by value, so each button keeps its own row.
        item->AddComponent<Button>()->onClick.Subscribe([this, i] { Choose(i); });
        SceneObject* label = item->CreateChild("Item Label");
        label->Transform()->Stretch();
        label->Transform()->SetOffsetMin({LABEL_INSET, 0});
        label->Transform()->SetOffsetMax({-LABEL_INSET, 0});
        Text* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // Option texts are shown literally, so markup in them is not interpreted.
        text->supportRichText = false;
        text->raycastTarget = false;
    }
    // Set only once everything is built, and before CoverScreen, which does nothing without both
    // pointers.
    popup_ = popup->Transform();
    blocker_ = blocker->Transform();
    CoverScreen();
}

// Keeps the blocker over the whole screen, wherever the control has moved.
void Dropdown::CoverScreen() {
    if (!popup_ || !blocker_) return;
    // The screen's corners are converted into the popup's own space, so the blocker fits whatever
    // the control's position and scale. RefreshVisual repeats this while the list is open.
    const RectSpace space = popup_->GetSpace();
    const Vector2 topLeft = space.FromScreen({0, 0});
    const Vector2 bottomRight = space.FromScreen(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    blocker_->anchorMin = blocker_->anchorMax = {0, 0};
    blocker_->pivot = {0, 0};
    blocker_->anchoredPosition = topLeft;
    blocker_->sizeDelta = bottomRight - topLeft;
}

void Dropdown::Choose(int index) {
    // Closed before the value is set, so a listener of onValueChanged finds the list closed and
    // may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    if (!popup_) return;
    SceneObject* popup = popup_->GetSceneObject();
    // Cleared first, so code run by the deactivation already sees the list as closed.
    popup_ = blocker_ = nullptr;
    popup->SetActive(false);
    Object().GetWorld().Destroy(popup);
}

void Dropdown::OnDisable() {
    // Only hidden here: destroying while the hierarchy is being torn down is not safe; the
    // popup is this object's child and goes with it, or is replaced by the next Show.
    if (popup_) {
        SceneObject* popup = popup_->GetSceneObject();
        popup_ = blocker_ = nullptr;
        popup->SetActive(false);
        stalePopup_ = popup->Transform();
    }
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    // Removed on its own, the control takes its popup along (its options call back into it);
    // removed with its object, the popup goes with the object anyway.
    if (stalePopup_ && !Object().IsDestroyQueued()) {
        Object().GetWorld().Destroy(stalePopup_->GetSceneObject());
    }
    stalePopup_ = nullptr;
    Selectable::OnDestroy();
}

void Dropdown::ForgetReference(const Component* gone) {
    Selectable::ForgetReference(gone);
    if (captionText == gone) captionText = nullptr;
    if (captionImage == gone) captionImage = nullptr;
    // If the popup is destroyed from elsewhere, clearing its pointer also makes IsExpanded report
    // false.
    if (popup_ == gone) popup_ = nullptr;
    if (blocker_ == gone) blocker_ = nullptr;
    if (stalePopup_ == gone) stalePopup_ = nullptr;
}

}  // namespace engine::ui
