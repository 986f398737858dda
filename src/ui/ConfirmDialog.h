#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// A short question laid over every screen before what cannot be undone ("确定认输吗？"),
// answered with 确定 or 取消. Only one question is open at a time.
class ConfirmDialog : public engine::Component {
public:
    engine::ui::Text* messageText = nullptr;
    engine::ui::Button* confirmButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;

    // Raised with true when the dialog opens and with false when it closes.
    engine::Event<bool> OnOpenChanged;

    // Opens with the question; `onConfirm` runs after the dialog closed on 确定.
    void Show(const std::string& question, std::function<void()> onConfirm);
    // Closes without doing anything (取消, Escape).
    void Cancel();
    bool IsOpen() const;

protected:
    void Awake() override;

private:
    void Confirm();
    void Close();

    std::function<void()> onConfirm;
};

}  // namespace game
