#pragma once

#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "engine/DateTime.h"
#include "engine/Json.h"

namespace game {

// One finished match, seen from the device player's side, stored as JSON under
// "GameRecord_{0}" (fields in this order). `aiDifficulty` lives in memory only.
struct GameRecord {
    // Local time with seven fractional digits and the UTC offset.
    std::string timestamp;
    bool isWin = false;
    Player winner = Player::None;
    GameMode gameMode = GameMode::LocalVsAI;
    float duration = 0;
    int playerRewards = 0;
    int opponentRewards = 0;
    int playerPiecesRemoved = 0;
    int opponentPiecesRemoved = 0;
    std::string opponentName;
    std::optional<AIDifficulty> aiDifficulty;
    int playerAvatarId = 0;

    // Stamped with the current local time.
    static GameRecord Create(bool isWin, Player winner, GameMode mode, float duration,
                             int playerRewards, int opponentRewards, int playerRemoved,
                             int opponentRemoved, const std::string& opponentName,
                             int playerAvatarId, std::optional<AIDifficulty> aiDifficulty);

    // The earliest representable date when the timestamp does not parse.
    engine::DateTime GetDateTime() const;
    std::string GetResultText() const { return isWin ? "胜利" : "失败"; }
    // "AI (简单)" for a record against the computer that knows its difficulty, else the
    // opponent's name ("对手" when it has none).
    std::string GetOpponentInfo() const;

    // What makes a stored record unusable (an unknown side or mode, a negative figure); empty
    // when it is sound.
    std::string Problem() const;
};

// The difficulty is not part of the stored text: records read back carry none.
FZ_JSON_RECORD(GameRecord, timestamp, isWin, winner, gameMode, duration, playerRewards,
               opponentRewards, playerPiecesRemoved, opponentPiecesRemoved, opponentName,
               playerAvatarId)

}  // namespace game
