#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class World;
}

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// The root of a widget tree drawn over the screen. A root canvas (one with no canvas above it)
// covers the whole screen whatever its own rectangle says; its units are canvas units, and
// screen pixels = canvas units x ScaleFactor(). A canvas below another one is an ordinary
// widget of its parent's tree, drawn with it unless it overrides sorting; a disabled nested
// canvas hides its subtree. While enabled, a root canvas lays its tree out after every
// frame's updates. The first canvas of a world also creates the world's EventSystem.
class Canvas : public UiBehaviour {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, in between a logarithmic blend of both.
    float matchWidthOrHeight = 0;
    // Used with ConstantPixelSize.
    float scaleFactor = 1;
    // Root canvases, and nested canvases that override sorting, draw in ascending order of
    // sortingOrder (ties: root canvases in hierarchy order, then nested ones as found). A
    // nested canvas that overrides sorting escapes its parents' masks (popups do this).
    int sortingOrder = 0;
    bool overrideSorting = false;

    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vector2 Size() const;
    RectSpace RootSpace() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;

    // The enabled, active root canvases of `world` in drawing order (into `out`, cleared first).
    static void CollectRootCanvases(const World& world, std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EventToken afterUpdateToken_ = 0;
};

}  // namespace engine::ui
