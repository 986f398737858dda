/*
 * Checks the small records and static helpers beneath the rules: results and their factories,
 * piece data, a board cell, the board lookup and the choice of the first player. Values are built
 * and read back field by field, with tables where several inputs share the same checks. Two tests
 * depend on state outside their own objects: the lookup answers from a registration that a fake
 * view holds for its lifetime, and the random mode draws from a shared generator that the test
 * reseeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/BoardCell.h"
#include "core/BoardViewLookup.h"
#include "core/GameRuleResult.h"
#include "core/PieceData.h"
#include "core/PlayerSystemOptimizer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"

using namespace game;

namespace {

TEST(GameRuleResultTest, ConstructorLeavesTransitionDrawAndChangesAtTheirDefaults) {
    const GameRuleResult fresh;
    EXPECT_FALSE(fresh.success);
    EXPECT_TRUE(fresh.message.empty());
    EXPECT_TRUE(fresh.changedPositions.empty());

    // Black sits between two White arguments, so swapping the next player with the winner or with
    // the reward player would fail below.
    const GameRuleResult r(true, "m", RewardType::Block, 1, true, Player::White, Player::Black,
                           Player::White);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.message, "m");
    EXPECT_EQ(r.rewardType, RewardType::Block);
    EXPECT_EQ(r.rewardCount, 1);
    EXPECT_TRUE(r.isGameOver);
    EXPECT_EQ(r.winner, Player::White);
    EXPECT_EQ(r.nextPlayer, Player::Black);
    EXPECT_EQ(r.playerForRewardAction, Player::White);
    EXPECT_FALSE(r.triggerTransitionPhase);
    EXPECT_FALSE(r.isDraw);
    EXPECT_TRUE(r.changedPositions.empty());
}

TEST(GameRuleResultTest, FactoriesFillTheirColumns) {
    struct Case {
        const char* name;
        GameRuleResult result;
        bool success;
        RewardType type;
        int count;
        bool over;
        Player winner;
        Player next;
    };
    const Case cases[] = {
        {"Success", GameRuleResult::Success("a", Player::White), true, RewardType::None, 0, false,
         Player::None, Player::White},
        {"SuccessWithReward",
         GameRuleResult::SuccessWithReward(RewardType::Line, 3, Player::Black, "a"), true,
         RewardType::Line, 3, false, Player::None, Player::Black},
        {"GameOver", GameRuleResult::GameOver(Player::Black, "a"), true, RewardType::None, 0, true,
         Player::Black, Player::None},
        {"Failure", GameRuleResult::Failure("a"), false, RewardType::None, 0, false, Player::None,
         Player::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.success, c.success);
        EXPECT_EQ(c.result.message, "a");
        EXPECT_EQ(c.result.rewardType, c.type);
        EXPECT_EQ(c.result.rewardCount, c.count);
        EXPECT_EQ(c.result.isGameOver, c.over);
        EXPECT_EQ(c.result.winner, c.winner);
        EXPECT_EQ(c.result.nextPlayer, c.next);
        // There is no column of its own for this field: the four factories set it to the same
        // player as nextPlayer, which is None for GameOver and Failure.
        EXPECT_EQ(c.result.playerForRewardAction, c.next);
        EXPECT_FALSE(c.result.isDraw);
    }
}

TEST(PieceDataTest, IdentityKeyIsThePictureName) {
    PieceData data(Player::White, 4);
    EXPECT_EQ(data.owner, Player::White);
    EXPECT_EQ(data.visualID, 4);
    EXPECT_FALSE(data.isMarked);
    EXPECT_EQ(data.PieceId(), "");
    const engine::Sprite sprite("WhiteStone_2", 1, 1);
    // The sprite is held by pointer, so it must outlive any use of the key. visualID is 4 while
    // the name ends in 2, so the key cannot come from the number.
    data.pieceSprite = &sprite;
    EXPECT_EQ(data.PieceId(), "WhiteStone_2");
}

TEST(BoardCellTest, SetPieceFollowsTheOwnerAndClearPieceDropsEverything) {
    struct Case {
        std::optional<PieceData> data;
        PieceType expected;
    };
    // Only the absent piece gives Empty. A piece that is present but owned by None still becomes
    // White.
    const Case cases[] = {
        {std::nullopt, PieceType::Empty},
        {PieceData(Player::Black, 0), PieceType::Black},
        {PieceData(Player::White, 0), PieceType::White},
        {PieceData(Player::None, 0), PieceType::White},
    };
    for (const Case& c : cases) {
        BoardCell cell(2, 3);
        EXPECT_EQ(cell.boardPosition, (CellPos{2, 3}));
        cell.SetPiece(c.data, nullptr);
        EXPECT_EQ(cell.pieceType, c.expected);
        EXPECT_EQ(cell.pieceData.has_value(), c.data.has_value());
    }

    engine::World world;
    engine::SceneObject* stone = world.CreateObject("stone");
    BoardCell cell(0, 0);
    cell.SetPiece(PieceData(Player::Black, 1), stone);
    // Set by hand after SetPiece, so the false seen after ClearPiece is a reset and not the
    // initial value.
    cell.isProtected = true;
    EXPECT_EQ(cell.pieceGameObject, stone);
    cell.ClearPiece();
    EXPECT_EQ(cell.pieceType, PieceType::Empty);
    EXPECT_FALSE(cell.pieceData.has_value());
    EXPECT_EQ(cell.pieceGameObject, nullptr);
    EXPECT_FALSE(cell.isProtected);
}

TEST(BoardViewLookupTest, AnswersOnlyWhileRegistered) {
    // Holds only if no other view is registered when the test starts.
    EXPECT_FALSE(BoardViewLookup::IsRegistered());
    EXPECT_EQ(BoardViewLookup::GetLogicalCell(0, 0), nullptr);
    {
        test::FakeBoardView view(6);
        EXPECT_TRUE(BoardViewLookup::IsRegistered());
        // Compares addresses: the lookup must hand out the view's own cell, so that changes made
        // through it reach the view.
        EXPECT_EQ(BoardViewLookup::GetLogicalCell(1, 2), &view.Cell(1, 2));
        // Row 6 is one past the end of a board of size 6 and gives null, the same answer as with
        // no view.
        EXPECT_EQ(BoardViewLookup::GetLogicalCell(6, 0), nullptr);
    }
    EXPECT_FALSE(BoardViewLookup::IsRegistered());
    EXPECT_EQ(BoardViewLookup::GetLogicalCell(1, 2), nullptr);
}

TEST(PlayerSystemOptimizerTest, FirstPlayerByMode) {
    EXPECT_EQ(PlayerSystemOptimizer::GetFirstPlayer(PlayerAssignmentMode::Auto), Player::Black);
    EXPECT_EQ(PlayerSystemOptimizer::GetFirstPlayer(PlayerAssignmentMode::BlackFirst),
              Player::Black);
    EXPECT_EQ(PlayerSystemOptimizer::GetFirstPlayer(PlayerAssignmentMode::WhiteFirst),
              Player::White);
    // Random: Black only when the shared draw is above one half.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Seeding twice with the same value lets the test peek at the draw that GetFirstPlayer
        // will then see. This works as long as the random mode decides on its first draw after
        // seeding. A draw of exactly 0.5 gives White.
        engine::Random::Seed(seed);
        const float draw = engine::Random::Value();
        engine::Random::Seed(seed);
        EXPECT_EQ(PlayerSystemOptimizer::GetFirstPlayer(PlayerAssignmentMode::Random),
                  draw > 0.5f ? Player::Black : Player::White);
    }
}

TEST(PlayerSystemOptimizerTest, EqualSidesAreRejectedWithAnError) {
    engine::LogCapture log;
    EXPECT_TRUE(PlayerSystemOptimizer::ValidatePlayerAssignment(Player::Black, Player::White));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(PlayerSystemOptimizer::ValidatePlayerAssignment(Player::White, Player::White));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PlayerSystemOptimizer] 玩家分配错误：黑白方不能相同"));
    // The single line counted next is the error for the White and White pair, so neither this call
    // nor the valid pair may have logged anything the capture keeps.
    PlayerSystemOptimizer::InitializePlayers(GameMode::LocalVsAI, PlayerAssignmentMode::Auto);
    EXPECT_EQ(log.Lines().size(), 1u);  // the information line is silent
}

}  // namespace
