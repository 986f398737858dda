/*
 * Takes an image's natural size from its sprite's pixels; without a sprite, SetNativeSize leaves
 * the rectangle alone and the preferred size is 0.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

const char* ToString(ImageType type) {
    switch (type) {
        case ImageType::Simple:
            return "Simple";
        case ImageType::Sliced:
            return "Sliced";
        case ImageType::Filled:
            return "Filled";
    }
    // Reached only by a value outside the enum, such as 2, which it skips.
    return "Unknown";
}

void Image::SetNativeSize() {
    if (!sprite) return;
    GetRectTransform()->SetSize(
        {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

float Image::PreferredSize(int axis, Vector2) const {
    if (!sprite) return 0;
    return static_cast<float>(axis == 0 ? sprite->width : sprite->height);
}

}  // namespace engine::ui
