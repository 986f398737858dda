/*
 * Fills the banner's texts and hands showing and hiding to its popup base.
 */
#include "ui/NoticeBanner.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"

namespace game {

void NoticeBanner::Awake() {
    if (!closeButton) return;
    closeButton->onClick.Subscribe([this] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
        Hide();
    });
}

void NoticeBanner::Show(const std::string& message, const std::string& detail) {
    if (messageText) messageText->text = message;
    // Written even when empty, so the detail of an earlier notice does not stay under a new
    // message.
    if (detailText) detailText->text = detail;
    Reveal();
}

}  // namespace game
