#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// Values of Image::fillOrigin for each fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

const char* ToString(ImageType type);

// A picture (or, without one, a plain rectangle) tinted by `color`.
class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    // Filled: the part shown, from fillOrigin, in the fill method's direction.
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and Filled: fit the picture's aspect ratio inside the rectangle (placed by pivot).
    bool preserveAspect = false;
    // Sliced: the picture's fixed border in its own pixels; the border is drawn at
    // border / pixelsPerUnitMultiplier canvas units and the centre stretches.
    RectOffset sliceBorder;
    float pixelsPerUnitMultiplier = 1;
    bool fillCenter = true;
    // Part of what everything else is drawn on (a screen's background, the board, its cells)
    // and rarely changed: the platform may compose such pictures once into one layer.
    bool backdrop = false;

    // Sizes the rectangle to the picture's pixel size.
    void SetNativeSize();

    float PreferredSize(int axis, Vector2 ownSize) const override;
};

}  // namespace engine::ui
