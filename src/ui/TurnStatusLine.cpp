/*
 * Turns a snapshot of match facts into one line of text. It reads nothing but the facts passed in,
 * so equal facts give equal text and a caller may skip the call when they have not changed.
 */
#include "ui/TurnStatusLine.h"

namespace game {

namespace {

const char* SideName(const TurnStatusLine::Facts& f, Player side) {
    if (f.mode == GameMode::LocalVsAI) return side == f.computer ? "电脑" : "你";
    return side == Player::Black ? "黑方" : "白方";
}

}  // namespace

const char* TurnStatusLine::PhaseName(GameState state) {
    switch (state) {
        case GameState::PlacingPieces:
            return "落子阶段";
        case GameState::Marking:
            return "标记";
        case GameState::RemovingAfterMove:
        case GameState::RemovingManually_Player1:
        case GameState::RemovingManually_Player2:
            return "移除";
        case GameState::TransitionPhase:
        case GameState::RemovingMarkedAutomatically:
            return "过渡阶段";
        case GameState::MovingPieces:
            return "走子阶段";
        // WaitingToStart and GameOver end up here, but Describe answers both before it asks for a
        // phase name.
        default:
            return "";
    }
}

std::string TurnStatusLine::Describe(const Facts& facts) {
    std::string line;
    Describe(facts, line);
    return line;
}

// Each path begins with assign, which drops the old text and lets the string keep its capacity.
// Placing pieces against the computer, with Black to act, White the computer and firstTurn set,
// gives "落子阶段 · 轮到你（先手）".
void TurnStatusLine::Describe(const Facts& f, std::string& line) {
    if (f.state == GameState::WaitingToStart) {
        line.assign(SideName(f, f.firstPlayer)).append("先手");
        return;
    }
    if (f.state == GameState::GameOver) {
        line.assign("对局结束");
        return;
    }
    line.assign(PhaseName(f.state)).append(" · ");
    if (f.mode == GameMode::LocalVsAI) {
        line.append(f.toAct == f.computer ? "电脑思考中…" : "轮到你");
    } else {
        line.append("轮到").append(SideName(f, f.toAct));
    }
    if (f.firstTurn) line.append("（先手）");
}

}  // namespace game
