#pragma once

#include <string>

#include "core/GameEnums.h"

namespace game {

// The standing line beside the board: the phase and who is to act ("落子阶段 · 轮到你",
// "走子阶段 · 电脑思考中…", "标记 · 轮到白方"), and before the start who moves first. Apart from
// the message line, which stays empty most of a match.
struct TurnStatusLine {
    struct Facts {
        GameState state = GameState::WaitingToStart;
        GameMode mode = GameMode::LocalVsAI;
        Player toAct = Player::Black;
        Player computer = Player::White;     // in a match against the computer
        Player firstPlayer = Player::Black;  // of the next match, before it starts
        bool firstTurn = false;              // no stone placed yet
        friend bool operator==(const Facts&, const Facts&) = default;
    };

    static std::string Describe(const Facts& facts);
    // The same into `line`, whose buffer is reused.
    static void Describe(const Facts& facts, std::string& line);
    static const char* PhaseName(GameState state);
};

}  // namespace game
