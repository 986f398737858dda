/*
 * Shows one question and holds the action that runs if the player confirms it. Whether it is open
 * is read from the scene object's active state, so there is no separate flag to keep in step.
 */
#include "ui/ConfirmDialog.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"

namespace game {

namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

}  // namespace

void ConfirmDialog::Awake() {
    if (confirmButton) {
        confirmButton->onClick.Clear();
        confirmButton->onClick.Subscribe([this] { Confirm(); });
    }
    if (cancelButton) {
        cancelButton->onClick.Clear();
        // The click sound belongs to the button; Cancel called from elsewhere stays silent.
        cancelButton->onClick.Subscribe([this] {
            PlayClick();
            Cancel();
        });
    }
}

void ConfirmDialog::Show(const std::string& question, std::function<void()> confirmed) {
    onConfirm = std::move(confirmed);
    if (messageText) messageText->text = question;
    // A question asked while another is open replaces its text and action without raising the
    // event again.
    if (IsOpen()) return;
    Object().SetActive(true);
    OnOpenChanged.Raise(true);
}

bool ConfirmDialog::IsOpen() const { return Object().ActiveInHierarchy(); }

void ConfirmDialog::Cancel() {
    onConfirm = nullptr;
    Close();
}

void ConfirmDialog::Confirm() {
    PlayClick();
    // Taken out and closed before it runs, so an action that asks a new question is not closed or
    // cleared by this one.
    std::function<void()> action = std::move(onConfirm);
    onConfirm = nullptr;
    Close();
    if (action) action();
}

void ConfirmDialog::Close() {
    if (!IsOpen()) return;
    Object().SetActive(false);
    OnOpenChanged.Raise(false);
}

}  // namespace game
