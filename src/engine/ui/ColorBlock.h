#pragma once

#include "engine/Color.h"

namespace engine::ui {

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Gray(0.96f);
    Color pressedColor = Color::Gray(0.78f);
    Color disabledColor = Color::Gray(0.78f, 0.5f);
    float colorMultiplier = 1;
};

enum class SelectableTransition { None = 0, ColorTint = 1 };

}  // namespace engine::ui
