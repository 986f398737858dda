/*
 * Runs the profile screen: it fills in name, coins, title progress and results, and lets the
 * player rename themselves and choose an avatar. selectedAvatarId links the paths: LoadPlayerData
 * takes it from the player registry, choosing a picture changes it, and AutoSave writes it back
 * together with the name. The avatar grid is built when first opened and afterwards only has its
 * highlights updated, unless the data is loaded while it is showing. An avatar's id is its
 * position in the loaded picture list, which the registry receives too, so both sides mean the
 * same picture.
 */
#include "ui/PlayerProfilePanel.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "economy/CoinManager.h"
#include "engine/Format.h"
#include "engine/Gallery.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "progress/AvatarManager.h"
#include "progress/GalleryButton.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/AudioManager.h"
#include "ui/RecordPanel.h"
#include "ui/UIManager.h"

namespace game {

using engine::Log;
using engine::ui::Button;

namespace {

constexpr const char* kAvatarFolder = "Avatars";
constexpr const char* kDefaultName = "玩家";
constexpr float kRecordDelaySeconds = 0.2f;
constexpr float kHighlightScale = 1.1f;
// The peak of the selection pulse, which then settles at kHighlightScale.
constexpr float kPulseScale = 1.2f;
const engine::Color kHighlightTint{0.8f, 0.8f, 1, 1};

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

// True when the text holds nothing but spaces, tabs and line breaks; an empty text counts as blank
// too. The character is taken as unsigned, so bytes above 127, as in Chinese names, never match.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

engine::ui::Image* ImageOf(Button* button) {
    return button ? button->GetSceneObject()->GetComponent<engine::ui::Image>() : nullptr;
}

void SetNormalTint(Button* button, engine::Color tint) {
    button->colors.normalColor = tint;
    button->RefreshVisual();
}

// The avatars of the picker: every picture of the folder, else the single picture of that
// name.
std::vector<const engine::Sprite*> LoadAvatarImages() {
    std::vector<const engine::Sprite*> images;
    for (const engine::Sprite* sprite : engine::Resources::LoadAll<engine::Sprite>(kAvatarFolder))
        images.push_back(sprite);
    // With no folder of pictures the picker falls back to one picture, which then has id 0.
    if (images.empty()) {
        if (const auto* single = engine::Resources::Load<engine::Sprite>(kAvatarFolder))
            images.push_back(single);
    }
    return images;
}

}  // namespace

void PlayerProfilePanel::Start() {
    if (!avatarButtonTemplate) Log::Error("[PlayerProfilePanel] 头像按钮模板引用为空");
    if (nameInputField) {
        // Leaving the name field saves it. LoadPlayerData fills the field without notifying, so
        // loading does not trigger a save.
        nameInputField->onEndEdit.Subscribe([this](const std::string&) { AutoSave(); });
    } else {
        Log::Error("[PlayerProfilePanel] 名称输入框引用为空");
    }
    if (!currentAvatarImage) Log::Error("[PlayerProfilePanel] 当前头像图片引用为空");
    // Hidden before the data is loaded, because LoadPlayerData rebuilds the grid whenever it is
    // active.
    if (avatarGridContainer) avatarGridContainer->SetActive(false);
    LoadPlayerData();
    if (closeButton) {
        closeButton->onClick.Subscribe([this] {
            PlayClick();
            ClosePanel();
        });
    }
    if (toggleAvatarGridButton) {
        toggleAvatarGridButton->onClick.Subscribe([this] {
            PlayClick();
            ToggleAvatarGrid();
        });
    }
    StartSequence(RefreshAfterFirstFrame());
    if (recordPanel) StartSequence(ShowRecordsAfterDelay());
}

// Sets the avatar picture a second time, one frame after Start; if there is no sprite by then, the
// picture on screen stays.
engine::Sequence PlayerProfilePanel::RefreshAfterFirstFrame() {
    co_await engine::NextFrame();
    RefreshCurrentAvatar();
}

engine::Sequence PlayerProfilePanel::ShowRecordsAfterDelay() {
    co_await engine::WaitSeconds(kRecordDelaySeconds);
    // Checked again because the reference may have been cleared during the wait.
    if (recordPanel) recordPanel->Show();
}

void PlayerProfilePanel::Update() {
    // Dropped picture files take the gallery's road while the screen shows.
    if (galleryButton) {
        for (const std::string& path : engine::Input::DroppedFiles())
            galleryButton->HandleImageSelected(path);
    }
    // Digits typed into the name are the name's, not avatar choices.
    if (nameInputField && nameInputField->IsFocused()) return;
    // Keys 1 to 9, on the main row or the keypad, choose ids 0 to 8. Adding the digit to the zero
    // key relies on the key codes of each row being consecutive.
    for (int digit = 1; digit <= 9; ++digit) {
        const auto alpha =
            static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit);
        const auto keypad =
            static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Keypad0) + digit);
        if (engine::Input::GetKeyDown(alpha) || engine::Input::GetKeyDown(keypad))
            SelectAvatar(digit - 1);
    }
}

// Reloads everything on each opening, since coins, title and results may have changed while the
// screen was hidden. The grid is closed first, so that loading does not rebuild it.
void PlayerProfilePanel::ShowPanel() {
    Object().SetActive(true);
    if (avatarGridContainer) avatarGridContainer->SetActive(false);
    LoadPlayerData();
    RefreshCurrentAvatar();
    ShowGalleryHint();
    // Matches recorded while the screen was hidden show at once.
    if (recordPanel && recordPanel->GetSceneObject()->ActiveInHierarchy())
        recordPanel->RefreshRecordList();
}

void PlayerProfilePanel::ClosePanel() {
    // Saved while the panel is still up, so a name still being edited is kept as well.
    AutoSave();
    Object().SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->ShowMainMenu();
}

// Copies the registry's main player, the wallet's balance and the statistics into the widgets.
// Without a registry or main player it returns early and the screen keeps what it showed; without
// statistics the counts show as zero. Each widget is optional.
void PlayerProfilePanel::LoadPlayerData() {
    PlayerManager* players = PlayerManager::Existing();
    if (!players) {
        Log::Error("[PlayerProfilePanel] PlayerManager实例为空");
        return;
    }
    const PlayerData* main = players->GetMainPlayer();
    if (!main) {
        Log::Error("[PlayerProfilePanel] 主玩家数据为空");
        return;
    }
    if (nameInputField) {
        // The limit is for typing: a stored name, even a longer one, shows whole.
        const int limit = std::exchange(nameInputField->characterLimit, 0);
        nameInputField->SetTextWithoutNotify(main->playerName);
        nameInputField->characterLimit = limit;
    }
    if (coinText) {
        if (CoinManager* wallet = CoinManager::Instance())
            coinText->text = engine::Format("金币：{0}", wallet->Balance());
    }
    if (titleText) {
        titleText->text = main->title;
        titleText->color = players->GetTitleColor(main->title);
    }
    const StatsManager* stats = StatsManager::Existing();
    if (winsText) winsText->text = engine::Format("胜利场次：{0}", stats ? stats->GetWins() : 0);
    UpdateTitleProgress(main->title, stats ? stats->GetTitleScore() : 0);
    if (winRateText)
        winRateText->text = engine::Format("胜率：{0:P0}", stats ? stats->GetWinRate() : 0.f);
    // Set before the grid is rebuilt, which uses it to decide which button to highlight.
    selectedAvatarId = main->avatarId;
    if (currentAvatarImage) currentAvatarImage->sprite = players->GetAvatarSprite(selectedAvatarId);
    if (avatarGridContainer && avatarGridContainer->ActiveSelf()) GenerateAvatarGrid();
    // Rebuilding the grid can replace selectedAvatarId with an id corrected by the registry, so
    // the picture is set once more afterwards.
    RefreshCurrentAvatar();
}

// Shows how far the score has come from the current title's requirement to the next one's. The
// text gives the whole score against the next requirement, while the bar covers only the step
// between the two titles, so it starts empty again after each promotion.
void PlayerProfilePanel::UpdateTitleProgress(const std::string& currentTitle, int currentScore) {
    if (!titleProgressFill) {
        Log::Error("[PlayerProfilePanel.UpdateTitleProgress] titleProgressFill 为空");
        return;
    }
    // fillAmount only affects an image of the Filled type; any other type would show a full bar
    // whatever the score.
    if (titleProgressFill->type != engine::ui::ImageType::Filled) {
        Log::Error(
            engine::Format("[PlayerProfilePanel.UpdateTitleProgress] titleProgressFill 的 "
                           "ImageType 是 {0}，必须设置为 "
                           "Filled！",
                           engine::ui::ToString(titleProgressFill->type)));
        return;
    }
    const PlayerManager* players = PlayerManager::Existing();
    const std::vector<PlayerManager::TitleData>* titles = players ? &players->titles : nullptr;
    std::optional<std::size_t> found;
    if (titles) {
        for (std::size_t i = 0; i < titles->size() && !found; ++i)
            if ((*titles)[i].titleName == currentTitle) found = i;
    }
    // Also covers a missing registry: found stays empty when there is no table, so the code below
    // can use titles without checking it.
    if (!found) {
        Log::Error("[PlayerProfilePanel.UpdateTitleProgress] 未找到称谓: " + currentTitle);
        return;
    }
    // The highest title has no next entry. This has to be settled before the entry after it is
    // read below.
    if (*found + 1 == titles->size()) {
        if (titleProgressText) titleProgressText->text = engine::Format("{0} / MAX", currentScore);
        titleProgressFill->fillAmount = 1;
        return;
    }
    const PlayerManager::TitleData& cur = (*titles)[*found];
    const PlayerManager::TitleData& next = (*titles)[*found + 1];
    if (titleProgressText)
        titleProgressText->text =
            engine::Format("{0} / {1}", currentScore, next.requiredEffectiveWins);
    // With requirements of 10 and 20, a score of 14 gives (14 - 10) / 10 = 0.4 under the text "14
    // / 20". The clamp keeps a score outside the step at an empty or full bar, and a step of zero
    // or less leaves it empty instead of dividing by it.
    const int span = next.requiredEffectiveWins - cur.requiredEffectiveWins;
    titleProgressFill->fillAmount =
        span > 0 ? std::clamp(static_cast<float>(currentScore - cur.requiredEffectiveWins) / span,
                              0.f, 1.f)
                 : 0.f;
}

// Opens or closes the picker. The first opening builds the cells; later ones only restyle them,
// because the selection may have moved since, for example by a digit key.
void PlayerProfilePanel::ToggleAvatarGrid() {
    if (!avatarGridContainer) return;
    const bool show = !avatarGridContainer->ActiveSelf();
    avatarGridContainer->SetActive(show);
    if (!show) return;
    if (avatarButtons.empty()) {
        GenerateAvatarGrid();
    } else {
        for (std::size_t i = 0; i < avatarButtons.size(); ++i) {
            if (static_cast<int>(i) == selectedAvatarId) {
                HighlightAvatarButton(avatarButtons[i]);
            } else {
                ResetAvatarButton(avatarButtons[i]);
            }
        }
    }
    ConfigureScrollView();
    // Makes every button under the container clickable, the gallery cell included; the true
    // argument takes in inactive objects.
    for (Button* button : avatarGridContainer->GetComponentsInChildren<Button>(true)) {
        button->interactable = true;
        for (engine::ui::Image* image :
             button->GetSceneObject()->GetComponentsInChildren<engine::ui::Image>(true))
            image->raycastTarget = true;
    }
    ShowGalleryHint();
}

// Sets the list to scroll vertically and returns it to the top at each opening. A container
// without a scroll rect is left as it is.
void PlayerProfilePanel::ConfigureScrollView() {
    auto* scroll = avatarGridContainer->GetComponent<engine::ui::ScrollRect>();
    if (!scroll) return;
    // Leftover momentum would carry the list away from the top position set below.
    scroll->StopMovement();
    scroll->scrollSensitivity = 10;
    if (scroll->verticalScrollbar) scroll->verticalScrollbar->GetSceneObject()->SetActive(true);
    scroll->horizontal = false;
    scroll->vertical = true;
    // 1 is the top of the content and 0 the bottom.
    scroll->SetVerticalNormalizedPosition(1);
}

// Finds the object the cells belong under. When the container is the scroll view, that is the
// content object inside its viewport; otherwise it is the container itself. The caller must have
// checked that the container is set.
engine::SceneObject* PlayerProfilePanel::ButtonParent() const {
    if (avatarGridContainer->Name() == "AvatarGridScrollView") {
        if (engine::SceneObject* viewport = avatarGridContainer->Find("Viewport")) {
            if (engine::SceneObject* grid = viewport->Find("AvatarGridContainer")) return grid;
        }
    }
    return avatarGridContainer;
}

// Rebuilds the picker from nothing: removes the old cells, loads the pictures, hands them to the
// registry, sets up the grid layout, then adds one button per picture and the gallery cell at the
// end.
void PlayerProfilePanel::GenerateAvatarGrid() {
    if (!avatarGridContainer) return;
    engine::World& world = Object().GetWorld();
    // Destroyed at once rather than at the end of the frame, so the layout pass at the end of this
    // method counts only the new cells.
    for (Button* button : avatarButtons)
        world.DestroyImmediate(button->GetSceneObject());
    avatarButtons.clear();
    // The gallery cell is not in avatarButtons and has to be removed on its own, or each rebuild
    // would leave another one behind.
    if (galleryCell) {
        world.DestroyImmediate(galleryCell);
        galleryCell = nullptr;
    }

    const std::vector<const engine::Sprite*> images = LoadAvatarImages();
    if (images.empty()) return;
    // Comes before the buttons are made, because the loop below highlights by selectedAvatarId and
    // needs the corrected value.
    if (PlayerManager* players = PlayerManager::Existing()) {
        players->SetAvatarSprites(images);
        // The registry corrects an id the new list does not hold; the screen takes it over, so
        // closing does not write the old one back.
        if (const PlayerData* main = players->GetMainPlayer()) selectedAvatarId = main->avatarId;
    }

    engine::SceneObject* parent = ButtonParent();
    // An existing layout group is reused, so repeated rebuilds do not stack several on one object.
    auto* grid = parent->GetComponent<engine::ui::GridLayoutGroup>();
    if (!grid) grid = parent->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {CELL_SIZE, CELL_SIZE};
    grid->spacing = {CELL_SPACING, CELL_SPACING};
    grid->startCorner = engine::ui::GridCorner::UpperLeft;
    grid->startAxis = engine::ui::GridAxis::Horizontal;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    grid->constraint = engine::ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = GRID_COLUMNS;

    if (!avatarButtonTemplate) return;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int id = static_cast<int>(i);
        Button* button = avatarButtonTemplate(parent, engine::Format("AvatarButton_{0}", id));
        if (!button) continue;
        button->GetSceneObject()->Transform()->SetSize({CELL_SIZE, CELL_SIZE});
        if (engine::ui::Image* image = ImageOf(button)) image->sprite = images[i];
        // The id is captured by value: each button keeps its own number after the loop has moved
        // on.
        button->onClick.Subscribe([this, id] { SelectAvatar(id); });
        avatarButtons.push_back(button);
        if (id == selectedAvatarId) HighlightAvatarButton(button);
    }
    // Added last so that it follows the avatars, and kept out of avatarButtons, so it has no
    // avatar id and is never highlighted.
    AddGalleryButton(parent);
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->Transform());
}

// Makes the cell that leads to the player's own pictures. It uses avatarButtonTemplate unchecked,
// so it may only be called once that is known to be set, as GenerateAvatarGrid does.
void PlayerProfilePanel::AddGalleryButton(engine::SceneObject* parent) {
    Button* button = avatarButtonTemplate(parent, "GalleryButton");
    if (!button) {
        Log::Error("[PlayerProfilePanel] 创建相册按钮失败: 模板没有按钮");
        return;
    }
    // Remembered so that the next rebuild can destroy the cell.
    galleryCell = button->GetSceneObject();
    galleryCell->Transform()->SetSize({CELL_SIZE, CELL_SIZE});
    if (engine::ui::Image* image = ImageOf(button)) {
        image->sprite = galleryIconSprite;
        // White leaves the icon's own colours untouched; without an icon the cell is a plain grey
        // square.
        image->color =
            galleryIconSprite ? engine::Color::White() : engine::Color{0.7f, 0.7f, 0.7f, 1};
    }
    if (!galleryIconSprite) Log::Warning("[PlayerProfilePanel] 未设置相册图标，使用灰色背景");
    button->colors.normalColor = engine::Color::White();
    button->colors.highlightedColor = engine::Color::Gray(0.9f);
    button->colors.pressedColor = engine::Color::Gray(0.8f);
    button->RefreshVisual();
    button->onClick.Subscribe([this] {
        PlayClick();
        // Looked up at the click, not when the cell is built, so a component assigned later still
        // works.
        if (galleryButton) {
            galleryButton->OnGalleryButtonClicked();
        } else {
            Log::Error("[PlayerProfilePanel] 相册按钮组件为空");
        }
    });
}

// The wording depends on whether the platform has a gallery to open or pictures have to be dropped
// onto the window.
void PlayerProfilePanel::ShowGalleryHint() {
    if (!galleryHintText) return;
    galleryHintText->text = engine::Gallery::IsAvailable() ? GALLERY_HINT : DROP_HINT;
}

// Uses the scale at which PulseAvatar ends, so a button styled on reopening is as large as one
// just chosen.
void PlayerProfilePanel::HighlightAvatarButton(Button* button) {
    SetNormalTint(button, kHighlightTint);
    button->GetSceneObject()->Transform()->SetScale(kHighlightScale);
}

void PlayerProfilePanel::ResetAvatarButton(Button* button) {
    SetNormalTint(button, engine::Color::White());
    button->GetSceneObject()->Transform()->SetScale(1);
}

void PlayerProfilePanel::ResetAllAvatarButtons() {
    // Must come first: a pulse still running would scale its button up again on the next frame,
    // after the reset.
    StopSequence(pulse);
    for (Button* button : avatarButtons)
        ResetAvatarButton(button);
}

// The path shared by grid buttons and digit keys: updates the large picture, clears the earlier
// highlight, animates the new button and saves.
void PlayerProfilePanel::SelectAvatar(int avatarId) {
    selectedAvatarId = avatarId;
    RefreshCurrentAvatar();
    ResetAllAvatarButtons();
    // Before the grid has been built there is no button to animate, but the choice is still shown
    // and saved.
    if (avatarId >= 0 && avatarId < static_cast<int>(avatarButtons.size())) {
        pulse = StartSequence(PulseAvatar(avatarButtons[avatarId]));
        PlayClick();
    }
    AutoSave();
}

// Scales the button in two legs of PULSE_SECONDS each, from 1 up to 1.2 and then back to 1.1.
// Halfway through the first leg the scale is 1.1, halfway through the second 1.15.
engine::Sequence PlayerProfilePanel::PulseAvatar(Button* button) {
    engine::ui::RectTransform* transform = button->GetSceneObject()->Transform();
    const struct { float from, to; } legs[] = {{1, kPulseScale}, {kPulseScale, kHighlightScale}};
    for (const auto& leg : legs) {
        for (float elapsed = 0; elapsed < PULSE_SECONDS;) {
            transform->SetScale(leg.from + (leg.to - leg.from) * (elapsed / PULSE_SECONDS));
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime;
        }
    }
    // Each leg ends before its fraction reaches 1, so the exact final scale is set here.
    transform->SetScale(kHighlightScale);
}

// Makes a picture of the player's own the avatar and returns true only when it was stored. On any
// failure the earlier choice, on screen and saved, stays in place.
bool PlayerProfilePanel::SelectCustomAvatar(const engine::Sprite* image) {
    if (!image) {
        Log::Error("[PlayerProfilePanel] 自定义头像为空");
        return false;
    }
    PlayerManager* players = PlayerManager::Existing();
    if (!players) {
        Log::Error("[PlayerProfilePanel] PlayerManager实例为空");
        return false;
    }
    // Stored first: only a picture that reached its file becomes the avatar.
    if (!players->SetCustomAvatar(image)) return false;
    selectedAvatarId = AvatarManager::CUSTOM_AVATAR_ID;
    RefreshCurrentAvatar();
    ResetAllAvatarButtons();
    // The picture itself is already stored; this saves the id that points to it, along with the
    // name.
    AutoSave();
    PlayClick();
    return true;
}

// Writes the name and the selected avatar to the registry together. It runs when name editing
// ends, when the panel closes and after an avatar is chosen.
void PlayerProfilePanel::AutoSave() {
    PlayerManager* players = PlayerManager::Existing();
    if (!players) {
        Log::Error("[PlayerProfilePanel] PlayerManager实例为空");
        return;
    }
    std::string name = nameInputField ? nameInputField->GetText() : std::string();
    // A name of nothing but whitespace is replaced by the default, so no player is saved with an
    // invisible name.
    if (name.empty() || IsBlank(name)) name = kDefaultName;
    players->UpdateMainPlayer(name, selectedAvatarId);
}

void PlayerProfilePanel::RefreshCurrentAvatar() {
    if (!currentAvatarImage) return;
    PlayerManager* players = PlayerManager::Existing();
    const engine::Sprite* sprite = players ? players->GetAvatarSprite(selectedAvatarId) : nullptr;
    // With no sprite to show, the picture already on screen is kept rather than blanked.
    if (!sprite) {
        Log::Error("[PlayerProfilePanel.RefreshCurrentAvatar] 获取头像Sprite失败");
        return;
    }
    currentAvatarImage->sprite = sprite;
    currentAvatarImage->preserveAspect = true;
    currentAvatarImage->raycastTarget = true;
    currentAvatarImage->GetSceneObject()->SetActive(true);
}

}  // namespace game
