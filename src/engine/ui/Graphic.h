#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Something drawn in a widget's rectangle (an image or a text). One per object.
class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    // Whether taps stop at this graphic (and reach the handlers above it).
    bool raycastTarget = true;

    // Multipliers owned by the widgets that drive this graphic: a selectable's colour tint
    // and a toggle's mark visibility. They leave `color` alone.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color StateTint() const { return stateTint_; }
    void SetVisibleAlpha(float alpha) { visibleAlpha_ = alpha; }
    float VisibleAlpha() const { return visibleAlpha_; }
    // color x state tint x visible alpha.
    Color EffectiveColor() const;

    // Layout input: the size this graphic would like along an axis (0, Horizontal or 1,
    // Vertical), given its rectangle's current size.
    virtual float PreferredSize(int axis, Vector2 ownSize) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Color stateTint_ = Color::White();
    float visibleAlpha_ = 1;
};

}  // namespace engine::ui
