#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GalleryButton;
class RecordPanel;

// The profile screen: shows and edits the main player (name, avatar, title with the progress
// towards the next one, coins, wins, win rate) and hosts the match history. Every change of
// avatar and the end of a name edit save the main player at once.
class PlayerProfilePanel : public engine::Component {
public:
    // Makes one avatar button (with an Image on its object) under `parent`.
    using ButtonTemplate =
        std::function<engine::ui::Button*(engine::SceneObject* parent, const std::string& name)>;

    static constexpr float CELL_SIZE = 130;
    static constexpr float CELL_SPACING = 10;
    static constexpr int GRID_COLUMNS = 8;
    static constexpr float PULSE_SECONDS = 0.2f;
    static constexpr const char* GALLERY_HINT = "点击相机选择照片，也可将照片拖放到窗口中";
    static constexpr const char* DROP_HINT = "未找到图片选择程序：可将照片拖放到窗口中设为头像";

    engine::ui::InputField* nameInputField = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* coinText = nullptr;
    engine::ui::Text* winsText = nullptr;
    engine::ui::Text* winRateText = nullptr;
    engine::ui::Image* titleProgressFill = nullptr;
    engine::ui::Text* titleProgressText = nullptr;
    engine::ui::Image* currentAvatarImage = nullptr;
    // The avatar picker, hidden by default.
    engine::SceneObject* avatarGridContainer = nullptr;
    ButtonTemplate avatarButtonTemplate;
    engine::ui::Button* toggleAvatarGridButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    RecordPanel* recordPanel = nullptr;
    const engine::Sprite* galleryIconSprite = nullptr;
    // The gallery flow of this screen; dropped picture files take it too.
    GalleryButton* galleryButton = nullptr;
    // How to pick a photo; without a picture chooser, that one can be dropped onto the window.
    engine::ui::Text* galleryHintText = nullptr;

    int selectedAvatarId = 0;
    std::vector<engine::ui::Button*> avatarButtons;

    void ShowPanel();
    void ClosePanel();
    void SelectAvatar(int avatarId);
    // Makes the picture the main player's avatar. False, with nothing changed, when it could not
    // be stored.
    bool SelectCustomAvatar(const engine::Sprite* image);
    void ToggleAvatarGrid();
    void LoadPlayerData();
    void UpdateTitleProgress(const std::string& currentTitle, int currentScore);
    void RefreshCurrentAvatar();
    void AutoSave();

protected:
    void Start() override;
    void Update() override;

private:
    void GenerateAvatarGrid();
    void AddGalleryButton(engine::SceneObject* parent);
    engine::SceneObject* ButtonParent() const;
    void HighlightAvatarButton(engine::ui::Button* button);
    void ResetAvatarButton(engine::ui::Button* button);
    void ResetAllAvatarButtons();
    void ConfigureScrollView();
    void ShowGalleryHint();
    engine::Sequence PulseAvatar(engine::ui::Button* button);
    engine::Sequence RefreshAfterFirstFrame();
    engine::Sequence ShowRecordsAfterDelay();

    engine::SceneObject* galleryCell = nullptr;
    engine::SequenceHandle pulse;
};

}  // namespace game
