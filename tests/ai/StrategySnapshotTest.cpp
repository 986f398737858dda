/*
 * Checks that a game in progress can be saved and taken up again without changing what follows.
 * Strategies are snapshotted, passed through JSON and restored into a fresh object, whose later
 * answers must equal those of the original. The learner's and the learning system's open records
 * go the same way, and the finished histories are compared as JSON text. Damaged data must be
 * refused and leave the target as it was. Preferences and the global random generator are shared
 * by the objects of a test, so some tests reset them between the two sides of a comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AILearningSystem.h"
#include "ai/EasyAIStrategy.h"
#include "ai/HardAIStrategy.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "ai/PlayerBehaviorLearner.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using Factory = std::function<std::unique_ptr<IAIStrategy>()>;

// The order matters: a later test takes the minimax kind by its index 2. Factories are kept
// instead of objects, so that each use gets a strategy without earlier state.
const std::vector<std::pair<const char*, Factory>>& Kinds() {
    static const std::vector<std::pair<const char*, Factory>> kinds = {
        {"easy", [] { return std::make_unique<EasyAIStrategy>(); }},
        {"hard heuristic", [] { return std::make_unique<HardAIStrategy>(); }},
        {"hard minimax", [] { return std::make_unique<HardAIStrategyWithMinimax>(); }},
    };
    return kinds;
}

std::unique_ptr<IAIStrategy> Make(const Factory& factory, int size) {
    auto strategy = factory();
    strategy->Initialize(Player::White, AIDifficulty::Hard, size);
    return strategy;
}

// A few answers of each kind on a board that fills up as they come.
std::vector<CellPos> Answers(IAIStrategy& strategy, Board board, int count) {
    // The board comes in by value, so the stones placed below stay out of the caller's copy.
    // Placements and marks go into one list, and comparing two lists therefore also compares the
    // order in which they were given.
    std::vector<CellPos> answers;
    for (int i = 0; i < count; ++i) {
        const CellPos cell = strategy.GetPlacementMove(board);
        answers.push_back(cell);
        // An answer outside the board is still recorded, but it must not be used as an index.
        if (board.InBounds(cell.x, cell.y)) board(cell.x, cell.y) = PieceType::White;
        for (const CellPos& marked : strategy.GetPiecesToMark(board, 2))
            answers.push_back(marked);
    }
    return answers;
}

// Puts one black stone in each row. For size 8 the columns are 0, 3, 6, 1, 4, 7, 2, 5, all
// different; for size 6 they alternate between 0 and 3.
Board OpeningBoard(int size) {
    Board board(size);
    for (int i = 0; i < size; ++i)
        board(i, (i * 3) % size) = PieceType::Black;
    return board;
}

TEST(StrategySnapshotTest, ARestoredOpponentContinuesItsSequenceExactly) {
    TestWorld world;
    for (const auto& [name, factory] : Kinds()) {
        for (int size : {6, 8}) {
            auto original = Make(factory, size);
            Answers(*original, OpeningBoard(size), 3);  // moves its generator on
            original->AddMarkedPosition({0, 0});
            original->AddMarkedPosition({2, 3});
            // The cast picks out the one kind whose snapshot also has a last movement to carry. It
            // needs a white stone to move, and (1,1) is free on both board sizes because row 1 has
            // its black stone in column 3.
            if (auto* hard = dynamic_cast<HardAIStrategyWithMinimax*>(original.get())) {
                Board moving = OpeningBoard(size);
                moving(1, 1) = PieceType::White;
                hard->GetMovementMove(moving);
                ASSERT_TRUE(hard->HasLastMovement());
            }
            const StrategySnapshot taken = original->TakeSnapshot();
            // The snapshot goes through JSON as a saved game would, so a field lost in writing or
            // reading shows up as a difference.
            const auto parsed = engine::FromJson<StrategySnapshot>(engine::ToJson(taken));
            ASSERT_TRUE(parsed && *parsed == taken) << name;
            EXPECT_EQ(taken.random.size(), 4u) << name;

            auto copy = Make(factory, size);
            ASSERT_TRUE(copy->RestoreSnapshot(*parsed)) << name;
            EXPECT_EQ(copy->TakeSnapshot(), taken) << name;
            EXPECT_TRUE(copy->IsPositionMarked({2, 3})) << name;
            // The global generator is set to the same seed before either side answers. Whatever is
            // drawn from it is then equal for both, and a difference can come only from the
            // strategies' own state.
            engine::Random::Seed(77);
            const auto expected = Answers(*original, OpeningBoard(size), 4);
            engine::Random::Seed(77);
            EXPECT_EQ(Answers(*copy, OpeningBoard(size), 4), expected) << name << " " << size;
        }
    }
}

TEST(StrategySnapshotTest, AnUnfitSnapshotIsRefusedAndChangesNothing) {
    TestWorld world;
    using Edit = std::function<void(StrategySnapshot&)>;
    // Each edit damages an otherwise valid snapshot in one place, so a refusal can be traced to
    // that fault.
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"no generator", [](auto& s) { s.random.clear(); }},
        {"short generator", [](auto& s) { s.random.pop_back(); }},
        {"dead generator",
         [](auto& s) {
             // The count of four is right here, so checking the length alone would let this state
             // through.
             s.random = {0, 0, 0, 0};
         }},
        {"mark off the board",
         [](auto& s) {
             // On a board of size 6 the coordinates run from 0 to 5, which makes 6 the first value
             // outside.
             s.markedPositions.push_back({6, 0});
         }},
        {"negative mark",
         [](auto& s) {
             s.markedPositions.push_back({-1, 2});
         }},
    };
    for (const auto& [kind, factory] : Kinds()) {
        auto source = Make(factory, 6);
        source->AddMarkedPosition({1, 1});
        const StrategySnapshot valid = source->TakeSnapshot();
        for (const auto& [name, edit] : cases) {
            auto target = Make(factory, 6);
            // The target's mark differs from the source's (1,1). If a refused restore had already
            // copied the marks, the comparison with the earlier snapshot would show it.
            target->AddMarkedPosition({4, 4});
            const StrategySnapshot before = target->TakeSnapshot();
            StrategySnapshot broken = valid;
            edit(broken);
            EXPECT_FALSE(target->RestoreSnapshot(broken)) << kind << ": " << name;
            EXPECT_EQ(target->TakeSnapshot(), before) << kind << ": " << name;
        }
    }
    auto hard = Make(Kinds()[2].second, 6);
    StrategySnapshot badMove = hard->TakeSnapshot();
    // The flag is set along with the cell, so that the out-of-range column 6 belongs to a movement
    // that is claimed to exist.
    badMove.hasLastMovement = true;
    badMove.lastMovementTo = {0, 6};
    EXPECT_FALSE(hard->RestoreSnapshot(badMove));
}

TEST(LearnerOpenRecordTest, AResumedRecordEndsAsTheUninterruptedOneWould) {
    TestWorld world;
    // Actions are a function of their index, so playing 0 to 5 and then 5 to 12 gives the same
    // moves in both learners. Indices divisible by three are movements: the first five actions
    // hold two movements (0 and 3) and three placements.
    auto play = [](PlayerBehaviorLearner& learner, int from, int to) {
        for (int i = from; i < to; ++i)
            learner.RecordPlayerAction(i % 3 ? "Placement" : "Movement", {i % 6, i / 6}, 0);
    };
    PlayerBehaviorLearner whole;
    whole.StartNewGame("6x6");
    play(whole, 0, 5);
    // Taken after five actions and before the first learner plays on, so the record holds the
    // state at the interruption.
    const auto open =
        engine::FromJson<PlayerBehaviorLearner::OpenRecord>(engine::ToJson(whole.TakeOpenRecord()));
    ASSERT_TRUE(open && open->isOpen);
    play(whole, 5, 12);
    whole.FinalizeGame(true, 3, 1);
    const std::string wholeHistory = engine::ToJson(whole.GetGameHistory());

    // Finalizing saved the first learner's history to the preferences. Without clearing them the
    // new learner would start with that game and end up with two.
    engine::Prefs::DeleteAll();
    PlayerBehaviorLearner resumed;
    ASSERT_TRUE(resumed.RestoreOpenRecord(*open));
    play(resumed, 5, 12);
    resumed.FinalizeGame(true, 3, 1);
    EXPECT_EQ(engine::ToJson(resumed.GetGameHistory()), wholeHistory);
    EXPECT_EQ(resumed.CalculatePositionEntropy(), whole.CalculatePositionEntropy());

    using Edit = std::function<void(PlayerBehaviorLearner::OpenRecord&)>;
    // The counts, the total and the move numbers must agree with the list of actions. Each edit
    // breaks one of these relations, for instance by claiming four placements where the actions
    // hold three.
    const std::vector<std::pair<const char*, Edit>> refused = {
        {"placements", [](auto& r) { ++r.placementCount; }},
        {"movements", [](auto& r) { r.movementCount = 0; }},
        {"total", [](auto& r) { ++r.game.totalMoves; }},
        {"numbering", [](auto& r) { r.game.actions[2].moveNumber = 9; }},
        {"frequency",
         [](auto& r) {
             // A cell listed with a frequency of zero is refused too.
             r.positionFrequency.push_back({{1, 1}, 0});
         }},
    };
    for (const auto& [name, edit] : refused) {
        PlayerBehaviorLearner target;
        auto broken = *open;
        edit(broken);
        EXPECT_FALSE(target.RestoreOpenRecord(broken)) << name;
        EXPECT_FALSE(target.GetCurrentGame()) << name;
    }
}

TEST(LearnerOpenRecordTest, TheComputersOpenRecordIsReopenedWhole) {
    TestWorld world;
    AILearningSystem original;
    original.StartNewGame("8x8", "Hard");
    original.RecordAIMove("placement", 40);
    original.RecordAIMove("removal", 7);
    const auto record =
        engine::FromJson<AILearningSystem::GameRecord>(engine::ToJson(*original.GetCurrentGame()));
    ASSERT_TRUE(record);

    AILearningSystem resumed;
    ASSERT_TRUE(resumed.RestoreCurrentGame(*record));
    resumed.RecordAIMove("movement", 9);
    resumed.EndGame(true, 2, 1);
    // The original continues with the same move and result only after the copy was made, so both
    // records end alike unless the restore lost something.
    original.RecordAIMove("movement", 9);
    original.EndGame(true, 2, 1);
    EXPECT_EQ(engine::ToJson(resumed.GetGameHistory().back()),
              engine::ToJson(original.GetGameHistory().back()));

    auto misnumbered = *record;
    // The second of the two recorded moves gets the number 5, which breaks the sequence.
    misnumbered.aiMoves[1].moveNumber = 5;
    AILearningSystem target;
    EXPECT_FALSE(target.RestoreCurrentGame(misnumbered));
    EXPECT_FALSE(target.GetCurrentGame());
}

}  // namespace
}  // namespace game
