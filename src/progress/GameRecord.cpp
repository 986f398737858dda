/*
 * Builds the record of a finished match and derives its date, opponent text and validity from the
 * stored fields. Create writes the timestamp as ISO 8601 text, which GetDateTime parses back.
 */
#include "progress/GameRecord.h"

#include <cmath>

#include "engine/Calendar.h"

namespace game {

GameRecord GameRecord::Create(bool isWin, Player winner, GameMode mode, float duration,
                              int playerRewards, int opponentRewards, int playerRemoved,
                              int opponentRemoved, const std::string& opponentName,
                              int playerAvatarId, std::optional<AIDifficulty> aiDifficulty) {
    // Values are matched to fields by position, so this list must follow the struct's declaration:
    // aiDifficulty comes before playerAvatarId here, unlike in the parameters. Swapped neighbours
    // of type int would still compile.
    return GameRecord{engine::Calendar::Now().ToIso8601(),
                      isWin,
                      winner,
                      mode,
                      duration,
                      playerRewards,
                      opponentRewards,
                      playerRemoved,
                      opponentRemoved,
                      opponentName,
                      aiDifficulty,
                      playerAvatarId};
}

engine::DateTime GameRecord::GetDateTime() const {
    return engine::DateTime::ParseIso8601(timestamp).value_or(engine::DateTime{});
}

std::string GameRecord::GetOpponentInfo() const {
    // A record read back has no difficulty, so even a match against the AI then shows the
    // opponent's name.
    if (gameMode == GameMode::LocalVsAI && aiDifficulty) {
        const char* level = *aiDifficulty == AIDifficulty::Easy   ? "简单"
                            : *aiDifficulty == AIDifficulty::Hard ? "困难"
                                                                  : "未知";
        return std::string("AI (") + level + ")";
    }
    return opponentName.empty() ? "对手" : opponentName;
}

std::string GameRecord::Problem() const {
    const int side = static_cast<int>(winner);
    const int mode = static_cast<int>(gameMode);
    if (side < 0 || side > 2) return "胜者无效";
    if (mode < 0 || mode > 2) return "模式无效";
    // The finite test is needed for NaN, which is not below zero in any comparison.
    if (!std::isfinite(duration) || duration < 0) return "时长无效";
    for (int count : {playerRewards, opponentRewards, playerPiecesRemoved, opponentPiecesRemoved}) {
        if (count < 0) return "计数为负";
    }
    return {};
}

}  // namespace game
