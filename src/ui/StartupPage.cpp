/*
 * Waits autoEnterDelay seconds after waking, then leaves the page either by loading another scene
 * or by raising an event and swapping two roots in the same scene.
 */
#include "ui/StartupPage.h"

#include <algorithm>
#include <cctype>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// An empty string counts as blank, since all_of holds on an empty range. The unsigned char
// parameter keeps UTF-8 bytes above 127 from reaching isspace as negative values, which would be
// undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void StartupPage::Awake() {
    if (subtitleText && IsBlank(subtitleText->text)) subtitleText->text = defaultSubtitle;
    StartSequence(AutoEnterAfterDelay());
}

engine::Sequence StartupPage::AutoEnterAfterDelay() {
    co_await engine::WaitSeconds(autoEnterDelay);
    AutoEnter();
}

void StartupPage::AutoEnter() {
    if (!useSameSceneSwitch) {
        if (!nextSceneName.empty()) Object().GetWorld().LoadScene(nextSceneName);
        return;
    }
    // Raised before the roots are switched, so subscribers such as UIManager::ShowMainMenu run
    // while the page is still active.
    OnEnterRequested.Raise();
    if (mainMenuRoot) mainMenuRoot->SetActive(true);
    (startupRoot ? startupRoot : GetSceneObject())->SetActive(false);
}

}  // namespace game
