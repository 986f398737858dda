/*
 * Edits a text from typed input and shows it in a text component. Typed text and text set by code
 * both pass through the filter in Append, and RefreshVisual then copies the result to the display.
 * A click or a selection starts the edit, and activating also selects the field on the
 * EventSystem; losing the selection, a confirming key, Escape or disabling ends it.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

InputField::InputField() { WatchReferences(); }

bool InputField::Append(std::string_view input) {
    std::size_t count = characterLimit > 0 ? detail::CountCodePoints(text_) : 0;
    bool changed = false;
    // The step is the byte length DecodeUtf8 reports, which must not be zero or the loop would
    // never advance.
    for (std::size_t i = 0, len = 0; i < input.size(); i += len) {
        const char32_t cp = detail::DecodeUtf8(input, i, len);
        if (cp < 0x20 || cp == 0x7F) continue;
        if (contentType == InputContentType::IntegerNumber) {
            const bool digit = cp >= '0' && cp <= '9';
            // text_ grows inside this loop, so a minus counts only as the very first character:
            // "1-2" becomes "12".
            const bool sign = cp == '-' && text_.empty();
            if (!digit && !sign) continue;
        }
        // The limit counts code points, not bytes, and keeps what fits: "abcd" typed after 3
        // characters with a limit of 5 adds "ab".
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        text_.append(input.substr(i, len));
        ++count;
        changed = true;
    }
    return changed;
}

void InputField::Changed(bool notify) {
    RefreshVisual();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::SetText(std::string_view text) {
    const std::string old = text_;
    SetTextWithoutNotify(text);
    // Compares the filtered text, so input that filters down to the old value raises nothing.
    if (text_ != old) onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_.clear();
    Append(text);
    RefreshVisual();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before selecting, so an OnSelect that leads back here returns at once.
    focused_ = true;
    original_ = text_;
    focusTime_ = Time::realtimeSinceStartup;
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(this);
    RefreshVisual();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before deselecting, so an OnDeselect that leads back here returns at once and
    // onEndEdit is raised a single time.
    focused_ = false;
    EventSystem* events = EventSystem::Current();
    if (events && events->Selected() == this) events->SetSelected(nullptr);
    RefreshVisual();
    onEndEdit.Raise(text_);
}

void InputField::RefreshVisual() {
    Selectable::RefreshVisual();
    if (textComponent) {
        textComponent->supportRichText = false;
        if (contentType == InputContentType::Password) {
            // One star per code point, so a multi-byte character does not show as several.
            display_.assign(detail::CountCodePoints(text_), '*');
            if (textComponent->text != display_) textComponent->text = display_;
        } else if (textComponent->text != text_) {
            textComponent->text = text_;
        }
        bool caret = focused_ && !readOnly;
        if (caret && caretBlinkRate > 0) {
            const double period = 1.0 / caretBlinkRate;
            // The caret shows in the first half of each period since focus: a rate of 2 gives 0.25
            // seconds on, then 0.25 off.
            caret = std::fmod(Time::realtimeSinceStartup - focusTime_, period) < period / 2;
        }
        textComponent->SetCaretVisible(caret);
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

std::uint32_t InputField::HandledEvents() const {
    return Selectable::HandledEvents() | UiEvent::PointerClick | UiEvent::Select;
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnKey(KeyCode key) {
    if (!focused_) return;
    switch (key) {
        case KeyCode::Backspace:
            if (!readOnly && !text_.empty()) {
                // Cuts at the start of the last code point, so no partial UTF-8 sequence is left.
                text_.erase(detail::LastCodePointStart(text_));
                Changed(true);
            }
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            DeactivateInputField();
            break;
        case KeyCode::Escape:
            // Restores the text from when focus began before deactivating, so onEndEdit reports
            // the restored text.
            if (text_ != original_) {
                text_ = original_;
                Changed(true);
            }
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::OnText(std::string_view utf8) {
    if (!focused_ || readOnly) return;
    if (Append(utf8)) Changed(true);
}

void InputField::OnDisable() {
    // Ends a running edit, so a disabled field gives up the selection and onEndEdit is still
    // raised.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ForgetReference(const Component* gone) {
    Selectable::ForgetReference(gone);
    // RefreshVisual uses these pointers whenever they are set, so they must not outlive their
    // components.
    if (textComponent == gone) textComponent = nullptr;
    if (placeholder == gone) placeholder = nullptr;
}

}  // namespace engine::ui
