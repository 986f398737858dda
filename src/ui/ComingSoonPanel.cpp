#include "ui/ComingSoonPanel.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

}  // namespace

// Runs when the panel is first shown, so a feature name given by ShowPanel stays.
void ComingSoonPanel::Awake() {
    if (titleText) titleText->text = "敬请期待";
    if (messageText) messageText->text = "此功能正在开发中\n即将上线，敬请期待！";
    if (!backButton) {
        engine::Log::Error("[ComingSoonPanel] 返回按钮引用为空！");
        return;
    }
    backButton->onClick.Clear();
    backButton->onClick.Subscribe([this] { OnBack(); });
}

void ComingSoonPanel::ShowPanel(const std::string& featureName) {
    Object().SetActive(true);
    if (messageText && !featureName.empty()) {
        messageText->text = "「" + featureName + "」功能正在开发中\n即将上线，敬请期待！";
    }
    PlayClick();
}

void ComingSoonPanel::OnBack() {
    PlayClick();
    // Over a running match the panel only closes: the match screen stays.
    UIManager* ui = UIManager::Instance();
    if (ui && !ui->IsGamePanelShown()) ui->ShowMainMenu();
    Hide();
}

void ComingSoonPanel::Hide() { Object().SetActive(false); }

}  // namespace game
