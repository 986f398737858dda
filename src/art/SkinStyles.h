/*
 * Names the skins as enums, lists them in arrays for looping, and maps each one to its id through
 * the IdOf overloads. A new style needs an enumerator, an array entry and a case in IdOf.
 */
#pragma once

#include <string_view>

// The generated skins: five stone sets and a colour-blind-safe one, four boards. Each id is the
// store item's id and the stem of its pictures' names.
namespace game::art {

// SkinStonePainter seeds its noise with the numeric value, so reordering these changes the texture
// of existing stones.
enum class StoneStyle { Jade, Glass, Metal, Lacquer, Porcelain, Contrast };
enum class BoardStyle { Slate, Bamboo, Lacquer, Marble };

inline constexpr StoneStyle kStoneStyles[] = {StoneStyle::Jade,      StoneStyle::Glass,
                                              StoneStyle::Metal,     StoneStyle::Lacquer,
                                              StoneStyle::Porcelain, StoneStyle::Contrast};
inline constexpr BoardStyle kBoardStyles[] = {BoardStyle::Slate, BoardStyle::Bamboo,
                                              BoardStyle::Lacquer, BoardStyle::Marble};

// The view points at a string literal, so it stays valid for the whole run.
inline std::string_view IdOf(StoneStyle style) {
    switch (style) {
        case StoneStyle::Jade:
            return "stone_jade";
        case StoneStyle::Glass:
            return "stone_glass";
        case StoneStyle::Metal:
            return "stone_metal";
        case StoneStyle::Lacquer:
            return "stone_lacquer";
        case StoneStyle::Porcelain:
            return "stone_porcelain";
        case StoneStyle::Contrast:
            return "stone_contrast";
    }
    // Only a value cast from outside the enum gets here.
    return "stone_unknown";
}

inline std::string_view IdOf(BoardStyle style) {
    switch (style) {
        case BoardStyle::Slate:
            return "board_slate";
        case BoardStyle::Bamboo:
            return "board_bamboo";
        case BoardStyle::Lacquer:
            return "board_lacquer";
        case BoardStyle::Marble:
            return "board_marble";
    }
    return "board_unknown";
}

}  // namespace game::art
