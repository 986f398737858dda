#pragma once

#include <string>

#include "engine/Json.h"

namespace game {

// One player record, stored as JSON (fields in this order). `avatarId` indexes the built-in
// avatars, or is 999 for the main player's custom one. `wins`, `losses` and `totalGames` belong
// to the old save format: the game never changes them and the statistics import reads them.
struct PlayerData {
    std::string playerId;
    std::string playerName = "玩家";
    int avatarId = 0;
    std::string title = "学徒";
    int wins = 0;
    int losses = 0;
    int totalGames = 0;

    // Both draw a new id.
    PlayerData();
    PlayerData(std::string name, int avatar);

    // A random GUID in the 8-4-4-4-12 hexadecimal form.
    static std::string NewPlayerId();
    // What makes a stored record unusable (no id); empty when it is sound.
    std::string Problem() const;
};

FZ_JSON_RECORD(PlayerData, playerId, playerName, avatarId, title, wins, losses, totalGames)

}  // namespace game
