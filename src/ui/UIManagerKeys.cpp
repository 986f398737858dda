// The keys of the desktop: Escape closes what is open, or asks before what cannot be undone.
#include "economy/ChatPanel.h"
#include "economy/SignInPanel.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "ui/ComingSoonPanel.h"
#include "ui/ConfirmDialog.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/UIManager.h"

namespace game {

namespace {

bool IsOpen(const engine::SceneObject* panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

void UIManager::HandleEscape() {
    // The topmost first: a question, the policies over the settings, the panels over a screen.
    if (confirmDialog && confirmDialog->IsOpen()) {
        confirmDialog->Cancel();
    } else if (aiDifficultyDropdown && aiDifficultyDropdown->IsExpanded()) {
        aiDifficultyDropdown->Hide();  // the open list first, the settings stay
    } else if (IsOpen(privacyPolicyPanel)) {
        SetPanelActive(privacyPolicyPanel, false);
    } else if (IsOpen(userAgreementPanel)) {
        SetPanelActive(userAgreementPanel, false);
    } else if (ChatPanel* chat = chatPanel ? chatPanel->GetComponent<ChatPanel>() : nullptr;
               chat && IsOpen(chat->socialPanelRoot)) {
        chat->ShowSocialPanel(false, true);
    } else if (IsOpen(signInPanel)) {
        // As its own 关闭 does.
        auto* signIn = signInPanel->GetComponent<SignInPanel>();
        if (signIn && signIn->closeButton) {
            signIn->closeButton->onClick.Raise();
        } else {
            SetPanelActive(signInPanel, false);
        }
    } else if (IsOpen(storePanel)) {
        SetPanelActive(storePanel, false);
    } else if (IsOpen(playerProfilePanel)) {
        if (auto* profile = playerProfilePanel->GetComponent<PlayerProfilePanel>()) {
            profile->ClosePanel();  // with its auto-save
        } else {
            SetPanelActive(playerProfilePanel, false);
            ShowMainMenu();
        }
    } else if (comingSoonPanel && IsOpen(&comingSoonPanel->Object())) {
        comingSoonPanel->OnBack();
    } else if (IsTutorialOpen()) {
        CloseTutorial();
    } else if (IsOpen(playerSideSelectionPanel)) {
        CancelSideSelection();
    } else if (activeScreen == Screen::Settings) {
        CloseSettings();
    } else if (activeScreen == Screen::Game) {
        if (backButton && backButton->GetSceneObject()->ActiveInHierarchy()) {
            ExitToMenu();
        } else if (MatchRunning()) {
            AskToResign();
        }
    } else if (activeScreen == Screen::MainMenu) {
        AskToExit();
    }
}

}  // namespace game
