#pragma once

namespace game {

// Preference keys that carry the match's state across the end of a placing reward.
struct HandOverKeys {
    // 1 when the rewarded placement filled the board, so marking ends in the transition phase.
    static constexpr const char* SHOULD_ENTER_TRANSITION = "ShouldEnterTransitionAfterMarking";
    // The Player value of the side that made that placement.
    static constexpr const char* LAST_MOVE_PLAYER = "LastMovePlayer";
    static constexpr const char* INITIAL_MARK_TARGET = "InitialPiecesToMarkTarget";
    static constexpr const char* INITIAL_REMOVE_TARGET = "InitialPiecesToRemoveTarget";

    // Deletes the two transition keys (and saves when there was one).
    static void Clear();
    static void SetInt(const char* key, int value);
};

}  // namespace game
