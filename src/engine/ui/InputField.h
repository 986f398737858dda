#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

enum class InputContentType { Standard = 0, IntegerNumber = 1, Password = 2 };

// A one-line text entry. A tap focuses it (the platform then sends typed text); typed text is
// appended up to characterLimit code points (0: no limit), Backspace removes the last
// character, Return ends the edit, Escape restores the text the edit began with and ends it,
// and a tap elsewhere ends it too. Typed text is shown verbatim, never as markup.
class InputField : public Selectable {
public:
    InputField();

    Text* textComponent = nullptr;
    // Shown while the text is empty.
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    bool readOnly = false;
    // Caret blinks per second; 0 keeps it steady.
    float caretBlinkRate = 0.85f;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Drops control characters and what is beyond characterLimit; raises onValueChanged when
    // the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: raises onEndEdit.
    void DeactivateInputField();

    void RefreshVisual() override;
    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(KeyCode key) override;
    void OnText(std::string_view utf8) override;

protected:
    void OnDisable() override;
    void ForgetReference(const Component* gone) override;

private:
    // Appends what `input` allows; true when the text changed.
    bool Append(std::string_view input);
    void Changed(bool notify);

    std::string text_;
    std::string original_;
    std::string display_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine::ui
