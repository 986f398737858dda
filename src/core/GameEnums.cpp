/*
 * Turns enumeration values into text for logs and keys. Each ToString overload holds a static
 * table of names and passes it with the numeric value to Lookup, which returns the matching entry
 * or falls back to NumberText. The tables are indexed by value, so their order has to follow the
 * numbering in the header: GameState 5 reads entry 5, "Marking".
 */
#include "core/GameEnums.h"

#include <string>

namespace game {
namespace {

// Out-of-range values print as their number; the buffers live for the whole process.
const char* NumberText(std::int32_t value) {
    // One buffer per thread: the returned pointer is good until the same thread formats another
    // out-of-range value, so copy the text before asking for a second one.
    thread_local std::string text;
    text = std::to_string(value);
    return text.c_str();
}

// N is deduced from the table, so the bound follows its length. With the twelve GameState names,
// 11 gives "GameOver", while 12 and -1 come back as "12" and "-1". The sign is tested first
// because the cast to size_t would turn a negative value into a huge one.
template <std::size_t N>
const char* Lookup(const char* const (&names)[N], std::int32_t value) {
    if (value >= 0 && static_cast<std::size_t>(value) < N) return names[value];
    return NumberText(value);
}

}  // namespace

const char* ToString(GameState value) {
    static const char* const names[] = {"WaitingToStart",
                                        "PlacingPieces",
                                        "TransitionPhase",
                                        "MovingPieces",
                                        "RewardPhase",
                                        "Marking",
                                        "RemovingAfterMove",
                                        "RemovingManually_Player1",
                                        "RemovingManually_Player2",
                                        "RemovingMarkedAutomatically",
                                        "SwitchingTurn",
                                        "GameOver"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(Player value) {
    static const char* const names[] = {"None", "Black", "White"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(PieceType value) {
    static const char* const names[] = {"Empty", "Black", "White"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(BoardSize value) {
    static const char* const names[] = {"Size6x6", "Size8x8"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(GameMode value) {
    static const char* const names[] = {"LocalVsAI", "LocalVsLocal", "NetworkMatch"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(AIDifficulty value) {
    static const char* const names[] = {"Easy", "Hard"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(RewardType value) {
    static const char* const names[] = {"None", "Line", "Block", "Transition"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(HighlightType value) {
    static const char* const names[] = {"None", "SelectedPiece", "ValidMove", "LastPlaced",
                                        "MarkedForRemoval"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

const char* ToString(Language value) {
    static const char* const names[] = {"SimplifiedChinese", "English"};
    return Lookup(names, static_cast<std::int32_t>(value));
}

}  // namespace game
