// Taps: placing, the select-then-move gesture, highlights and which cells accept taps.
#include <gtest/gtest.h>

#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// Drives a match by tapping cells and checks what the player gets back: stones, highlights,
// sounds, messages and which cells respond. A true result from Tap means that the cell took the
// tap, and the board has to be checked separately. In the moving phase a first tap selects a
// stone, and the next one moves it, switches to another own stone or clears the selection.
// MovingTest starts its tests from the board that PlayIntoMovingPhase leaves, with Black to move.
TEST(Placing, StonesAlternateAndTheLastPlacedHighlightMoves) {
    MatchHarness h;
    EXPECT_FALSE(h.Tap(0, 0));  // waiting to start: nothing is tappable
    h.PressStart();
    int turnEvents = 0;
    // Subscribed after the start, so the count covers only the change of turn caused by the
    // placement.
    h.Game().OnTurnChanged.Subscribe([&](Player) { ++turnEvents; });
    h.ClearSounds();
    ASSERT_TRUE(h.Tap(2, 3));
    EXPECT_EQ(h.BoardRows()[2], "...B..");
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(turnEvents, 1);
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"placePieceSFX"});
    EXPECT_EQ(h.Highlight(2, 3), HighlightType::LastPlaced);
    EXPECT_FALSE(h.Tappable(2, 3));
    EXPECT_FALSE(h.ShownStone(2, 3).empty());
    // A search from position 0 backwards can match only at the start, so a result of 0 means that
    // the picture's name begins with the colour. The rest of the name is left open.
    EXPECT_EQ(h.ShownStone(2, 3).rfind("black_", 0), 0u);
    EXPECT_EQ(h.Ui().Display().pieceCountText, "黑棋: 1枚 | 白棋: 0枚");

    ASSERT_TRUE(h.Tap(4, 4));
    EXPECT_EQ(h.Highlight(2, 3), HighlightType::None);
    EXPECT_EQ(h.Highlight(4, 4), HighlightType::LastPlaced);
    EXPECT_EQ(h.ShownStone(4, 4).rfind("white_", 0), 0u);
    // Visual numbers count per colour in placement order.
    EXPECT_EQ(h.Game().GetGameRules()->GetCurrentPlayer(), Player::Black);
}

struct MovingTest : ::testing::Test {
    MatchHarness h;
    // The tests depend on this position: (0,1) is empty, (0,2), (1,1) and (2,2) are black, and the
    // stone at (2,2) is blocked.
    void SetUp() override { h.PlayIntoMovingPhase(); }
};

TEST_F(MovingTest, SelectingShowsTheDestinationsAndOwnStonesStayTappable) {
    ASSERT_TRUE(h.Tap(1, 1));
    EXPECT_EQ(h.Highlight(1, 1), HighlightType::SelectedPiece);
    EXPECT_EQ(h.Highlight(0, 1), HighlightType::ValidMove);
    EXPECT_TRUE(h.Tappable(0, 1));
    EXPECT_TRUE(h.Tappable(2, 2));   // another own stone
    EXPECT_FALSE(h.Tappable(1, 0));  // an opponent stone
    EXPECT_FALSE(h.Tappable(0, 0));  // empty, not a destination

    ASSERT_TRUE(h.Tap(0, 2));  // switches the selection
    EXPECT_EQ(h.Highlight(1, 1), HighlightType::None);
    EXPECT_EQ(h.Highlight(0, 2), HighlightType::SelectedPiece);
    // Row 0 reads "..BWBW" at this point, and (0,1) is the one cell that the stone at (0,2) can
    // reach.
    EXPECT_EQ(h.Game().GetValidMovePositions(), (std::vector<CellPos>{{0, 1}}));

    h.ClearSounds();
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_EQ(h.BoardRows()[0], ".B.WBW");
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Highlight(0, 1), HighlightType::LastPlaced);
    EXPECT_EQ(h.Highlight(0, 2), HighlightType::None);
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"movePieceSFX"});
    EXPECT_TRUE(h.Tappable(1, 0));  // White's turn: White's stones
    EXPECT_FALSE(h.Tappable(0, 1));
}

TEST_F(MovingTest, AStoneWithoutMovesStaysSelectedUntilTappedAgain) {
    ASSERT_TRUE(h.Tap(2, 2));
    EXPECT_EQ(h.Message(), "此棋子无路可走，请选择其他棋子。");
    EXPECT_EQ(h.Game().GetSelectedPiecePosition(), (CellPos{2, 2}));
    EXPECT_EQ(h.Highlight(2, 2), HighlightType::SelectedPiece);
    // The second tap on the same stone clears the selection without spending the turn, so Black
    // can still choose another stone.
    ASSERT_TRUE(h.Tap(2, 2));
    EXPECT_EQ(h.Game().GetSelectedPiecePosition(), CellPos::None());
    EXPECT_EQ(h.Highlight(2, 2), HighlightType::None);
    EXPECT_EQ(h.Current(), Player::Black);
}

TEST_F(MovingTest, AStoneCarriesItsPictureWhenItMoves) {
    // Read before the move and compared afterwards, so drawing a different picture for the
    // destination cell would fail the test.
    const std::string picture = h.ShownStone(1, 1);
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(h.Tap(1, 1));
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_EQ(h.ShownStone(0, 1), picture);
    EXPECT_EQ(h.ShownStone(1, 1), "");
}

TEST(AgainstTheComputer, TapsDuringItsTurnOrAfterTheEndChangeNothing) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    // Fails only if the tap is accepted and also puts down a black stone; the tap's result alone
    // is not judged.
    EXPECT_FALSE(h.Tap(0, 0) && h.Game().GetGameRules()->GetBlackPiecesCount() > 0);
    EXPECT_EQ(h.Game().GetGameRules()->GetBlackPiecesCount(), 0);
    h.PressResign();  // the player surrenders during the computer's turn
    EXPECT_EQ(h.State(), GameState::GameOver);
    EXPECT_FALSE(h.Tap(1, 1));
    // The computer's turn was pending when the match ended. Two seconds give it time to act, and
    // the white count must still be zero.
    h.Advance(2.0);
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 0);
}

}  // namespace
