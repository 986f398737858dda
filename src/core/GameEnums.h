#pragma once

#include <cstdint>

namespace game {

// The game's enumerations. The numeric values are persisted (settings, statistics, history):
// never renumber them.
struct GameEnums {
    enum class GameState : std::int32_t {
        WaitingToStart = 0,
        PlacingPieces = 1,
        TransitionPhase = 2,
        MovingPieces = 3,
        RewardPhase = 4,
        Marking = 5,
        RemovingAfterMove = 6,
        RemovingManually_Player1 = 7,
        RemovingManually_Player2 = 8,
        RemovingMarkedAutomatically = 9,
        SwitchingTurn = 10,
        GameOver = 11,
    };

    enum class Player : std::int32_t { None = 0, Black = 1, White = 2 };

    enum class PieceType : std::int32_t { Empty = 0, Black = 1, White = 2 };

    enum class BoardSize : std::int32_t { Size6x6 = 0, Size8x8 = 1 };

    enum class GameMode : std::int32_t { LocalVsAI = 0, LocalVsLocal = 1, NetworkMatch = 2 };

    enum class AIDifficulty : std::int32_t { Easy = 0, Hard = 1 };

    enum class RewardType : std::int32_t { None = 0, Line = 1, Block = 2, Transition = 3 };

    enum class HighlightType : std::int32_t {
        None = 0,
        SelectedPiece = 1,
        ValidMove = 2,
        LastPlaced = 3,
        MarkedForRemoval = 4,
    };

    enum class Language : std::int32_t { SimplifiedChinese = 0, English = 1 };
};

using GameState = GameEnums::GameState;
using Player = GameEnums::Player;
using PieceType = GameEnums::PieceType;
using BoardSize = GameEnums::BoardSize;
using GameMode = GameEnums::GameMode;
using AIDifficulty = GameEnums::AIDifficulty;
using RewardType = GameEnums::RewardType;
using HighlightType = GameEnums::HighlightType;
using Language = GameEnums::Language;

// The enumeration's name of a value ("Black", "PlacingPieces", ...), as log lines and the
// fallback identity key print them; the number for values outside the enumeration.
const char* ToString(GameState value);
const char* ToString(Player value);
const char* ToString(PieceType value);
const char* ToString(BoardSize value);
const char* ToString(GameMode value);
const char* ToString(AIDifficulty value);
const char* ToString(RewardType value);
const char* ToString(HighlightType value);
const char* ToString(Language value);

// The stone colour of a player: Black -> Black, White -> White, None -> Empty.
constexpr PieceType PieceOf(Player player) { return static_cast<PieceType>(player); }
// The other side: Black <-> White; None stays None.
constexpr Player Opponent(Player player) {
    return player == Player::Black ? Player::White
                                   : (player == Player::White ? Player::Black : Player::None);
}
// Board dimension of a size setting: 6 for Size6x6, 8 for any other value.
constexpr int Dimension(BoardSize size) { return size == BoardSize::Size6x6 ? 6 : 8; }

}  // namespace game
