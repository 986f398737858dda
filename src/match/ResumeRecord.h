#pragma once

#include <string>
#include <vector>

#include "ai/AILearningSystem.h"
#include "ai/PlayerBehaviorLearner.h"
#include "ai/StrategySnapshot.h"
#include "core/CellPos.h"
#include "core/CellPosJson.h"
#include "core/GameEnums.h"
#include "core/GameRulesSnapshot.h"
#include "engine/Json.h"

namespace game {

// One stone's record on the board view.
struct ResumeStone {
    CellPos position;
    Player owner = Player::None;
    bool isMarked = false;
    int visualID = 0;
    // The picture's name, which is also the stone's identity key.
    std::string picture;

    friend bool operator==(const ResumeStone&, const ResumeStone&) = default;
};

// A short wait of the reward flow that was running when the record was written; it starts
// again from its beginning when the match is continued.
enum class ResumeWait : std::int32_t {
    None = 0,
    VoidMarking = 1,        // the last markable stone was taken while marks were owed
    VoidPlacingReward = 2,  // a placing reward found nothing to mark
    VoidMovingReward = 3,   // a moving reward found nothing to remove
};

// Everything needed to continue an unfinished match where it stood: its own settings, the
// rules engine, the stones, the match controller's fields, the hand-over keys, the computer and
// the learners' open records. Written whole at every point of rest of the match.
struct ResumeRecord {
    static constexpr int CURRENT_VERSION = 1;
    int version = CURRENT_VERSION;

    // The match's own settings (the stored ones may change meanwhile).
    GameMode gameMode = GameMode::LocalVsAI;
    BoardSize boardSize = BoardSize::Size8x8;
    AIDifficulty aiDifficulty = AIDifficulty::Easy;
    int lineRewardLimit = 1;
    bool casualMode = false;
    float turnDuration = 30.f;
    Player aiPlayer = Player::White;

    GameRulesSnapshot rules;
    std::vector<ResumeStone> stones;  // row-major

    GameState state = GameState::PlacingPieces;
    int piecesToMarkCount = 0;
    int piecesToRemoveCount = 0;
    std::vector<CellPos> currentMarkedForRemoval;
    std::vector<CellPos> allMarkedPieces;  // marking order
    bool isForcedRemoval = false;
    Player playerToPerformTransitionRemoval = Player::None;
    int transitionRemovalsMadeCount = 0;
    bool isInTransitionRemovalProcess = false;
    bool isNoValidMovesScenario = false;
    int blackTotalRewards = 0;
    int whiteTotalRewards = 0;
    int nextBlackVisualID = 0;
    int nextWhiteVisualID = 0;
    CellPos lastPlacedPosition = CellPos::None();
    float totalGameTime = 0.f;
    float currentTurnTime = 0.f;
    bool isTurnTiming = true;
    ResumeWait pendingWait = ResumeWait::None;

    // The hand-over keys; 0 stands for an absent key.
    int shouldEnterTransition = 0;
    int lastMovePlayer = 0;
    int initialMarkTarget = 0;
    int initialRemoveTarget = 0;

    bool hasStrategy = false;
    StrategySnapshot strategy;
    bool hasLearningRecord = false;
    AILearningSystem::GameRecord learningRecord;
    bool hasBehaviorRecord = false;
    PlayerBehaviorLearner::OpenRecord behaviorRecord;
};

FZ_JSON_RECORD(ResumeStone, position, owner, isMarked, visualID, picture)
FZ_JSON_RECORD(ResumeRecord, version, gameMode, boardSize, aiDifficulty, lineRewardLimit,
               casualMode, turnDuration, aiPlayer, rules, stones, state, piecesToMarkCount,
               piecesToRemoveCount, currentMarkedForRemoval, allMarkedPieces, isForcedRemoval,
               playerToPerformTransitionRemoval, transitionRemovalsMadeCount,
               isInTransitionRemovalProcess, isNoValidMovesScenario, blackTotalRewards,
               whiteTotalRewards, nextBlackVisualID, nextWhiteVisualID, lastPlacedPosition,
               totalGameTime, currentTurnTime, isTurnTiming, pendingWait, shouldEnterTransition,
               lastMovePlayer, initialMarkTarget, initialRemoveTarget, hasStrategy, strategy,
               hasLearningRecord, learningRecord, hasBehaviorRecord, behaviorRecord)

}  // namespace game
