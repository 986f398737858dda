/*
 * Takes a picture file from the chooser to the profile panel. A click opens the chooser, whose
 * callback passes the path to HandleImageSelected; that reads, decodes and flattens the picture,
 * hands it over, and lets Report announce the outcome. `picking` is set while a chooser is open,
 * so that OnDestroy closes it before its callback can use a dead `this`.
 */
#include "progress/GalleryButton.h"

#include <exception>

#include "economy/PopupMessage.h"
#include "engine/Files.h"
#include "engine/Gallery.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "progress/AvatarManager.h"
#include "ui/PlayerProfilePanel.h"

namespace game {

using engine::Log;

namespace {

// Avatars are opaque: partly transparent pixels are laid over white.
void MakeOpaque(engine::Sprite& picture) {
    // Adding 127 before dividing rounds to the nearest value: black at alpha 128 gives (0 + 255 *
    // 127 + 127) / 255 = 127, and at alpha 255 a colour stays unchanged.
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        const unsigned alpha = picture.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            picture.pixels[i + c] = static_cast<std::uint8_t>(
                (picture.pixels[i + c] * alpha + 255 * (255 - alpha) + 127) / 255);
        picture.pixels[i + 3] = 255;
    }
}

}  // namespace

void GalleryButton::OnEnable() {
    if (image && galleryIcon) image->sprite = galleryIcon;
    profilePanel = Object().GetComponentInParent<PlayerProfilePanel>();
}

void GalleryButton::OnDestroy() {
    // Its answer would reach a screen that is gone.
    if (picking) engine::Gallery::Close();
}

void GalleryButton::OnGalleryButtonClicked() {
    const engine::Gallery::PickResult result =
        engine::Gallery::PickImage(PICK_TITLE, PICK_FILTER, [this](const std::string& path) {
            // Cleared first on every answer, a cancel included, so OnDestroy has nothing left to
            // close.
            picking = false;
            if (path.empty()) {
                Log::Debug("用户取消了图片选择");
                return;
            }
            HandleImageSelected(path);
        });
    // Set only when this click opened the chooser; otherwise OnDestroy would close one that this
    // button did not open.
    if (result == engine::Gallery::PickResult::Opened) picking = true;
    if (result == engine::Gallery::PickResult::Unavailable) {
        Log::Warning("[GalleryButton] 没有可用的图片选择程序");
        if (popupMessage) popupMessage->Show(TEXT_NO_CHOOSER);
    }
}

void GalleryButton::HandleImageSelected(const std::string& imagePath) {
    if (imagePath.empty()) {
        Log::Debug("用户取消了图片选择");
        return;
    }
    try {
        std::string why;
        const auto bytes =
            engine::Files::ReadRegularFile(imagePath, AvatarManager::MAX_FILE_BYTES, &why);
        engine::ImageDecodeResult decoded;
        if (bytes) {
            decoded = engine::ImageCodec::DecodeToFit(*bytes, AvatarManager::MAX_PICTURE_SIDE,
                                                      AvatarManager::MAX_PICTURE_SIDE);
            // Replaces the reader's reason only when the read worked, so the log names the step
            // that failed.
            why = decoded.error;
        }
        if (!decoded.success) {
            Log::Error("加载图片数据失败: " + why);
            Report(TEXT_UNREADABLE, true);
            return;
        }
        engine::Sprite picture = std::move(decoded.sprite);
        picture.name = "GalleryPick";
        MakeOpaque(picture);
        // Looked up again in case OnEnable found no panel.
        if (!profilePanel) profilePanel = Object().GetComponentInParent<PlayerProfilePanel>();
        if (!profilePanel) {
            Log::Error("[GalleryButton] 找不到个人资料面板");
            Report(TEXT_SAVE_FAILED, true);
            return;
        }
        // The picture is a local, so the pointer is good only during this call.
        if (profilePanel->SelectCustomAvatar(&picture)) {
            Report(TEXT_CHANGED, false);
        } else {
            Report(TEXT_SAVE_FAILED, true);
        }
    } catch (const std::exception& failure) {
        Report(std::string("错误: ") + failure.what(), true);
    }
}

void GalleryButton::Report(const std::string& text, bool error) {
    Log::Write(error ? engine::LogLevel::Error : engine::LogLevel::Debug, "[提示] " + text);
    if (popupMessage) popupMessage->Show(text);
}

}  // namespace game
