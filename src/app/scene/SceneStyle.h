/*
 * Holds the constants that keep the screens consistent, all in units of the 1080 by 1920 reference
 * canvas. Colours written with Rgb take channels from 0 to 255, while brace-initialised ones take
 * fractions from 0 to 1 with opacity last.
 */
#pragma once

#include "engine/Color.h"

// The look shared by every screen: the reference canvas, margins, text sizes and colours.
namespace game::scene::style {

inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
inline constexpr float kMargin = 30;

inline constexpr float kTitleSize = 120;
inline constexpr float kHeadingSize = 64;
inline constexpr float kButtonSize = 50;
inline constexpr float kBodySize = 42;
inline constexpr float kSmallSize = 36;

inline constexpr engine::Color kInk = engine::Color::Rgb(52, 34, 20);
inline constexpr engine::Color kMutedInk = engine::Color::Rgb(112, 86, 62);
inline constexpr engine::Color kIvory = engine::Color::Rgb(250, 242, 224);
inline constexpr engine::Color kGold = engine::Color::Rgb(238, 200, 120);
inline constexpr engine::Color kLacquerRed = engine::Color::Rgb(168, 44, 30);
inline constexpr engine::Color kBackdrop{0.05f, 0.03f, 0.02f, 0.6f};
// Same tint as kBackdrop at half its opacity, so more of the screen shows through.
inline constexpr engine::Color kDropdownVeil{0.05f, 0.03f, 0.02f, 0.3f};
inline constexpr engine::Color kTrack{0.45f, 0.33f, 0.2f, 0.35f};
inline constexpr engine::Color kTrackFill = engine::Color::Rgb(214, 160, 62);
inline constexpr engine::Color kDivider{0.55f, 0.42f, 0.25f, 0.45f};

}  // namespace game::scene::style
