#pragma once

#include "match/selfplay/MatchBot.h"

namespace app {

// The self-play bot's decisions tapped where a finger would tap: on the middle of the cell,
// through the event system, so anything laid over the board is in the way as it would be for a
// player.
class ScreenTapBot : public game::MatchBot {
public:
    ScreenTapBot(game::Player side, Kind kind, float reactionSeconds)
        : MatchBot(side, kind, reactionSeconds) {}

protected:
    bool Tap(game::BoardManager& board, game::CellPos cell) override;
};

}  // namespace app
