#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class PlayerProfilePanel;
class PopupMessage;

// The gallery flow of the profile screen: opens the picture chooser, reads and decodes the
// chosen picture (a regular file of at most 32 MB, scaled down to fit 512 x 512) and hands it to
// the profile screen it belongs to, which makes it the main player's avatar. The outcome is
// logged and, with a popup, shown.
class GalleryButton : public engine::Component {
public:
    static constexpr const char* PICK_TITLE = "选择头像";
    static constexpr const char* PICK_FILTER = "image/*";
    static constexpr const char* TEXT_CHANGED = "头像已更换";
    static constexpr const char* TEXT_UNREADABLE = "无法加载选中的图片";
    static constexpr const char* TEXT_SAVE_FAILED = "保存失败，请重试";
    static constexpr const char* TEXT_NO_CHOOSER = "未找到图片选择程序，请将照片拖放到窗口中";

    // Shown on `image` when the button becomes active; both optional.
    const engine::Sprite* galleryIcon = nullptr;
    engine::ui::Image* image = nullptr;
    PopupMessage* popupMessage = nullptr;

    void OnGalleryButtonClicked();
    // Also the road of a picture file dropped onto the window. An empty path is a cancel.
    void HandleImageSelected(const std::string& imagePath);

    PlayerProfilePanel* ProfilePanel() const { return profilePanel; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Report(const std::string& text, bool error);

    PlayerProfilePanel* profilePanel = nullptr;
    bool picking = false;
};

}  // namespace game
