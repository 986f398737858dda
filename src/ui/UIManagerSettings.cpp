/*
 * Connects the widgets of the settings screen with GameSettings. ShowSettings opens the screen,
 * installs the listeners and then loads the stored values into the widgets; from there each change
 * is stored at once by its listener. CloseSettings and SaveSettings read the widgets once more
 * before returning to the main menu. GameSettings is the shared source: audio is applied from it,
 * not from the sliders, so a value has to be stored before it is applied. The isApplyingSettings
 * flag separates loading from changes made by the player.
 */
#include <functional>
#include <optional>
#include <vector>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Log;

namespace {

// The board size the two toggles stand for; none when neither is on.
std::optional<BoardSize> BoardSizeFromToggles(const engine::ui::Toggle* size6x6,
                                              const engine::ui::Toggle* size8x8) {
    // The 6x6 toggle is asked first, so it wins if both are on.
    if (size6x6 && size6x6->IsOn()) return BoardSize::Size6x6;
    if (size8x8 && size8x8->IsOn()) return BoardSize::Size8x8;
    return std::nullopt;
}

// Subscribes the handler and adds a matching remover to the list. The remover holds the bare
// widget pointer, so the widget must still exist when RemoveSettingsListeners runs. A null widget
// adds nothing.
template <typename Widget, typename Handler>
void Listen(Widget* widget, Handler handler, std::vector<std::function<void()>>& removers) {
    if (!widget) return;
    const engine::EventToken token = widget->onValueChanged.Subscribe(std::move(handler));
    removers.push_back([widget, token] { widget->onValueChanged.Unsubscribe(token); });
}

}  // namespace

void UIManager::RemoveSettingsListeners() {
    for (auto& remove : settingsListenerRemovers)
        remove();
    // Clearing the list makes a second call harmless: no token is unsubscribed twice.
    settingsListenerRemovers.clear();
}

void UIManager::InstallSettingsListeners() {
    // The screen can be opened many times; without this each opening would add another set of
    // handlers and one change would be handled repeatedly.
    RemoveSettingsListeners();
    if (boardSizeToggleGroup) {
        if (size6x6Toggle) size6x6Toggle->SetGroup(boardSizeToggleGroup);
        if (size9x9Toggle) size9x9Toggle->SetGroup(boardSizeToggleGroup);
    }
    Listen(
        size6x6Toggle,
        [this](bool on) {
            // Only switching on selects a size. The handler below switches the other toggle off,
            // and that toggle's own handler stops at this same check, so the two do not call each
            // other in circles.
            if (!on) return;
            GameSettings::Instance()->SetBoardSize(BoardSize::Size6x6);
            if (size9x9Toggle) size9x9Toggle->SetIsOn(false);
            PlayClickUnlessApplying();
        },
        settingsListenerRemovers);
    Listen(
        size9x9Toggle,
        [this](bool on) {
            if (!on) return;
            // Despite its name, size9x9Toggle stands for the 8x8 board throughout this code.
            GameSettings::Instance()->SetBoardSize(BoardSize::Size8x8);
            if (size6x6Toggle) size6x6Toggle->SetIsOn(false);
            PlayClickUnlessApplying();
        },
        settingsListenerRemovers);
    Listen(
        bgmSlider,
        [this](float value) {
            // Stored first, because ApplyAudioSettings reads the volume back from GameSettings;
            // the other way round, the previous volume would be applied.
            GameSettings::Instance()->SetBGMVolume(value);
            ApplyAudioSettings();
        },
        settingsListenerRemovers);
    Listen(
        sfxSlider,
        [this](float value) {
            GameSettings::Instance()->SetSFXVolume(value);
            ApplyAudioSettings();
        },
        settingsListenerRemovers);
    Listen(
        aiDifficultyDropdown,
        [this](int index) {
            // The list index is used directly as the enum value, so the dropdown options must keep
            // the order of AIDifficulty.
            GameSettings::Instance()->SetAIDifficulty(static_cast<AIDifficulty>(index));
            PlayClickUnlessApplying();
        },
        settingsListenerRemovers);
    Listen(
        casualModeToggle,
        [this](bool on) {
            GameSettings::Instance()->SetCasualMode(on);
            if (GameManager* game = GameManager::Instance()) game->RefreshTimingSettings();
            UpdateCasualModeUI();
            PlayClickUnlessApplying();
        },
        settingsListenerRemovers);
}

void UIManager::ShowSettings() {
    ShowOnly(settingsPanel, Screen::Settings);
    BindButtonWithClick(settingsCloseButton, [this] { CloseSettings(); });
    // The listeners are in place before the values are loaded, which is why LoadCurrentSettings
    // has to raise its flag.
    InstallSettingsListeners();
    LoadCurrentSettings();
    SetPanelActive(privacyPolicyPanel, false);
    SetPanelActive(userAgreementPanel, false);
}

void UIManager::LoadCurrentSettings() {
    GameSettings* settings = GameSettings::Instance();
    // Marks the widget changes up to the reset below as loading, not as clicks by the player. An
    // early return added in between would have to reset it.
    isApplyingSettings = true;
    const BoardSize size = settings->GetBoardSize();
    if (size6x6Toggle) size6x6Toggle->SetIsOn(size == BoardSize::Size6x6);
    if (size9x9Toggle) size9x9Toggle->SetIsOn(size == BoardSize::Size8x8);
    const bool known = size == BoardSize::Size6x6 || size == BoardSize::Size8x8;
    // Falls back to 6x6, and stores it, when no toggle ended up on or the stored size is neither
    // of the two. With no toggles at all the stored size is left alone.
    if ((size6x6Toggle || size9x9Toggle) &&
        (!BoardSizeFromToggles(size6x6Toggle, size9x9Toggle) || !known)) {
        if (size6x6Toggle) size6x6Toggle->SetIsOn(true);
        settings->SetBoardSize(BoardSize::Size6x6);
    }
    if (aiDifficultyDropdown) {
        aiDifficultyDropdown->SetValue(static_cast<int>(settings->GetAIDifficulty()));
    }
    if (bgmSlider) bgmSlider->SetValue(settings->GetBGMVolume());
    if (sfxSlider) sfxSlider->SetValue(settings->GetSFXVolume());
    if (casualModeToggle) casualModeToggle->SetIsOn(settings->GetCasualMode());
    isApplyingSettings = false;
    ApplyAudioSettings();
    UpdateCasualModeUI();
}

void UIManager::CloseSettings() {
    GameSettings* settings = GameSettings::Instance();
    // If neither toggle is on, the stored size is kept.
    if (const auto size = BoardSizeFromToggles(size6x6Toggle, size9x9Toggle)) {
        settings->SetBoardSize(*size);
    }
    if (bgmSlider) settings->SetBGMVolume(bgmSlider->Value());
    if (sfxSlider) settings->SetSFXVolume(sfxSlider->Value());
    if (aiDifficultyDropdown) {
        settings->SetAIDifficulty(static_cast<AIDifficulty>(aiDifficultyDropdown->Value()));
    }
    if (GameManager* game = GameManager::Instance()) {
        // Comes after all the writes above, so the manager reloads with the new values. Without a
        // manager the values are still stored and the menu still opens.
        game->LoadSettings();
    } else {
        Log::Error("[UIManager.CloseSettings] GameManager实例为空，无法重新加载设置");
    }
    ShowMainMenu();
}

void UIManager::SaveSettings() {
    GameSettings* settings = GameSettings::Instance();
    if (const auto size = BoardSizeFromToggles(size6x6Toggle, size9x9Toggle)) {
        settings->SetBoardSize(*size);
    }
    // The mode is read from the visibility of the local mode button: if it is showing, two local
    // players; if it is hidden or not set, the AI.
    const bool local = localModeButton && localModeButton->GetSceneObject()->ActiveInHierarchy();
    settings->SetGameMode(local ? GameMode::LocalVsLocal : GameMode::LocalVsAI);
    if (bgmSlider) settings->SetBGMVolume(bgmSlider->Value());
    if (sfxSlider) settings->SetSFXVolume(sfxSlider->Value());
    if (aiDifficultyDropdown) {
        settings->SetAIDifficulty(static_cast<AIDifficulty>(aiDifficultyDropdown->Value()));
    }
    if (casualModeToggle) settings->SetCasualMode(casualModeToggle->IsOn());
    Log::Debug([&] {
        return engine::Format("[设置UI] 保存设置：棋盘大小={0}, 游戏模式={1}",
                              ToString(settings->GetBoardSize()),
                              ToString(settings->GetGameMode()));
    });
    ShowMainMenu();
}

void UIManager::ApplyAudioSettings() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        Log::Warning("[UIManager.ApplyAudioSettings] AudioManager实例不存在，无法应用音频设置");
        return;
    }
    // Both volumes are applied each time, even when only one slider moved.
    const GameSettings* settings = GameSettings::Instance();
    audio->SetBGMVolume(settings->GetBGMVolume());
    audio->SetSFXVolume(settings->GetSFXVolume());
}

}  // namespace game
