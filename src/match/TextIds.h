/*
 * Gives message keys as compile-time constants, with no state and nothing to construct. A key is
 * meant to go to TextProvider::Get, which takes a string_view, so it converts without a copy.
 * Compare keys by content and not with == on the pointers, because equal text may lie at different
 * addresses.
 */
#pragma once

namespace game {

// Keys of the match messages. Each value equals its name; the Chinese fallback text is passed
// along with the key wherever a message is shown.
struct TextIds {
    // Converted to a string_view, this key is 9 characters long; the terminating zero is not part
    // of it.
    static constexpr const char* GameStart = "GameStart";
    static constexpr const char* TimeoutPlace = "TimeoutPlace";
    static constexpr const char* TimeoutTransition = "TimeoutTransition";
    static constexpr const char* TimeoutMove = "TimeoutMove";
    static constexpr const char* TurnPlace = "TurnPlace";
    static constexpr const char* TurnMove = "TurnMove";
    static constexpr const char* TurnNoMoves = "TurnNoMoves";
    static constexpr const char* AiMoveInvalid = "AiMoveInvalid";
    static constexpr const char* AiTargetInvalid = "AiTargetInvalid";
    static constexpr const char* AiError = "AiError";
    // Also the beginning of PromptRemoveOpponent, so a lookup has to compare whole keys and not
    // prefixes.
    static constexpr const char* PromptRemove = "PromptRemove";
    static constexpr const char* AllProtectedRewardEnd = "AllProtectedRewardEnd";
    static constexpr const char* GameReset = "GameReset";
    static constexpr const char* CannotRemoveOwn = "CannotRemoveOwn";
    static constexpr const char* PieceProtected = "PieceProtected";
    static constexpr const char* InvalidSelect = "InvalidSelect";
    static constexpr const char* NoMoreRemovals = "NoMoreRemovals";
    static constexpr const char* RemoveRemain = "RemoveRemain";
    // EnterTransitionRemove starts with this text but is a key of its own.
    static constexpr const char* EnterTransition = "EnterTransition";
    static constexpr const char* InvalidPlacement = "InvalidPlacement";
    static constexpr const char* NoMovesSwap = "NoMovesSwap";
    static constexpr const char* InvalidMove = "InvalidMove";
    static constexpr const char* NoMovesNeedRemoval = "NoMovesNeedRemoval";
    static constexpr const char* MarkProtected = "MarkProtected";
    static constexpr const char* MarkDuplicate = "MarkDuplicate";
    static constexpr const char* MarkAllProtected = "MarkAllProtected";
    static constexpr const char* MarkRemain = "MarkRemain";
    static constexpr const char* RewardMark = "RewardMark";
    static constexpr const char* RewardProtectedEnd = "RewardProtectedEnd";
    static constexpr const char* RewardRemoveLimited = "RewardRemoveLimited";
    // A prefix of RewardRemoveLimited; the two stay separate messages.
    static constexpr const char* RewardRemove = "RewardRemove";
    static constexpr const char* EnterTransitionRemove = "EnterTransitionRemove";
    static constexpr const char* PromptRemoveOpponent = "PromptRemoveOpponent";
    static constexpr const char* AutoRemoveMarked = "AutoRemoveMarked";
    // Four other keys extend this one, and MovePhaseStartNoMoves is in turn the start of two of
    // them. Matching by prefix would therefore mix up five messages.
    static constexpr const char* MovePhaseStart = "MovePhaseStart";
    static constexpr const char* MovePhaseStartNoMovesFirst = "MovePhaseStartNoMovesFirst";
    static constexpr const char* MovePhaseBothBlocked = "MovePhaseBothBlocked";
    static constexpr const char* RemovalDone = "RemovalDone";
    static constexpr const char* MovePhaseStartNoMoves = "MovePhaseStartNoMoves";
    static constexpr const char* MovePhaseStartFallback = "MovePhaseStartFallback";
    static constexpr const char* MovePhaseStartNoMovesSecond = "MovePhaseStartNoMovesSecond";
};

}  // namespace game
