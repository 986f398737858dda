#include "ui/TurnStatusLine.h"

namespace game {

namespace {

std::string SideName(const TurnStatusLine::Facts& f, Player side) {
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
        default:
            return "";
    }
}

std::string TurnStatusLine::Describe(const Facts& f) {
    if (f.state == GameState::WaitingToStart) return SideName(f, f.firstPlayer) + "先手";
    if (f.state == GameState::GameOver) return "对局结束";
    std::string side;
    if (f.mode == GameMode::LocalVsAI) {
        side = f.toAct == f.computer ? "电脑思考中…" : "轮到你";
    } else {
        side = "轮到" + SideName(f, f.toAct);
    }
    std::string line = std::string(PhaseName(f.state)) + " · " + side;
    if (f.firstTurn) line += "（先手）";
    return line;
}

}  // namespace game
