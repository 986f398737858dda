#pragma once

#include <string_view>

#include "engine/Color.h"

namespace game {

// The title table as the screens use it while the player registry (which owns the real table)
// is not part of the game: names, required title score and colours, lowest title first.
struct DefaultTitle {
    std::string_view titleName;
    int requiredEffectiveWins;
    engine::Color titleColor;
};

inline constexpr DefaultTitle kDefaultTitles[] = {
    {"学徒", 0, {0.635f, 0.635f, 0.655f, 1}},  {"弟子", 5, {1, 0.584f, 0, 1}},
    {"棋士", 10, {0.204f, 0.78f, 0.349f, 1}},  {"棋师", 20, {0, 0.478f, 1, 1}},
    {"棋王", 35, {0.686f, 0.322f, 0.871f, 1}}, {"四方宗师", 60, {1, 0.8f, 0, 1}},
    {"六子至尊", 100, {1, 0.231f, 0.188f, 1}},
};

// The colour of a title that is not in the table (the computer's "电脑", for instance).
inline constexpr engine::Color kUnknownTitleColor{0.635f, 0.635f, 0.655f, 1};

inline engine::Color DefaultTitleColor(std::string_view title) {
    for (const DefaultTitle& entry : kDefaultTitles) {
        if (entry.titleName == title) return entry.titleColor;
    }
    return kUnknownTitleColor;
}

}  // namespace game
