/*
 * Checks which pictures and colours the store's skins put on stones, cells and the board.
 * TestSkins supplies the skins and the ownership records; a skin is then switched on through
 * StoreService, and MatchHarness plays on the board and reports the sprite names shown. Where both
 * are used, TestSkins is built before the harness. A stone's variant follows from its number
 * within its own colour, but placing a stone and re-skinning it turn that number into a variant by
 * different rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSkins.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "economy/StoreService.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"

using namespace game;
using namespace game::store;

namespace {

// A missing sprite becomes "none", so the tables can expect the absence of a picture like any
// other name.
std::string NameOf(const engine::Sprite* sprite) { return sprite ? sprite->name : "none"; }

std::string Background(const MatchHarness& h) {
    return NameOf(h.Board().GetActiveBoardBackgroundImage()->sprite);
}

MatchHarness::Options Size(BoardSize size) {
    MatchHarness::Options options;
    options.size = size;
    return options;
}

// Places stones of both sides alternately, Black first, on the cells in order.
void Place(MatchHarness& h, const std::vector<CellPos>& cells) {
    // The turn passes with each accepted tap, so the list must alternate between the sides. A
    // refused tap ends this helper only, not the test.
    for (const CellPos& cell : cells)
        ASSERT_TRUE(h.Tap(cell.x, cell.y));
}

}  // namespace

// Each side is clamped to its own count: index 5 gives variant 2 of three black pictures but
// variant 1 of two white ones, and -2 gives 0. With a count of 0 there is nothing to clamp to, and
// the lookup returns null, shown as "none".
TEST(StoneSkinAsset, VariantsAreClampedAndASideWithoutPicturesCountsZero) {
    TestSkins skins;
    const struct {
        const StoneSkinAsset* skin;
        int index;
        int blackCount, whiteCount;
        const char *black, *white;
    } cases[] = {
        {&skins.three, 0, 3, 2, "three_black_0", "three_white_0"},
        {&skins.three, 5, 3, 2, "three_black_2", "three_white_1"},
        {&skins.three, -2, 3, 2, "three_black_0", "three_white_0"},
        {&skins.single, 4, 1, 1, "single_black", "single_white"},
        {&skins.noWhite, 1, 2, 0, "nowhite_black_1", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin->name + " " + std::to_string(c.index));
        EXPECT_EQ(c.skin->GetBlackVariantCount(), c.blackCount);
        EXPECT_EQ(c.skin->GetWhiteVariantCount(), c.whiteCount);
        EXPECT_EQ(NameOf(c.skin->GetBlackVariant(c.index)), c.black);
        EXPECT_EQ(NameOf(c.skin->GetWhiteVariant(c.index)), c.white);
    }
}

TEST(StoneSkins, PlacementClampsTheVariantWhileReskinningWrapsIt) {
    TestSkins skins;
    MatchHarness h;
    // Owned with true as the last argument, the skin takes effect through TriggerSkinReapply
    // alone, without a call to Use.
    TestSkins::Own("stone_three", StoreInventoryRecord::PERMANENT_TICKS, true);
    StoreService::TriggerSkinReapply();
    h.PressStart();
    // Black: (0,0) (0,2) (0,4) (1,1) (1,3): variants 0, 1, 2, 2, 2.
    Place(h, {{0, 0}, {5, 0}, {0, 2}, {5, 2}, {0, 4}, {5, 4}, {1, 1}, {4, 1}, {1, 3}});
    EXPECT_EQ(h.ShownStone(0, 0), "three_black_0");
    EXPECT_EQ(h.ShownStone(0, 2), "three_black_1");
    EXPECT_EQ(h.ShownStone(0, 4), "three_black_2");
    // The fifth black stone has number 4, held at the last variant, 2.
    EXPECT_EQ(h.ShownStone(1, 3), "three_black_2");
    EXPECT_EQ(h.ShownStone(5, 2), "three_white_1");
    // The fourth white stone has number 3, held at 1, the last of two.
    EXPECT_EQ(h.ShownStone(4, 1), "three_white_1");

    // Switched off and on again: visual number 4 wraps to 4 mod 3 = 1, white's 3 to 3 mod 2.
    StoreService::ClearActive(StoreItemType::Stone, nullptr);
    // rfind from position 0 is a prefix test: the default pictures start with the bare colour, the
    // skin's with its own name.
    EXPECT_EQ(h.ShownStone(1, 3).rfind("black_", 0), 0u);
    ASSERT_TRUE(StoreService::Use(skins.Def("stone_three"), nullptr));
    EXPECT_EQ(h.ShownStone(1, 3), "three_black_1");
    // The fourth black stone, number 3, wraps to 0, where placing it had clamped it to 2.
    EXPECT_EQ(h.ShownStone(1, 1), "three_black_0");
    // White's number 3 gives 1 under both rules, so it is the black stones that show the
    // difference.
    EXPECT_EQ(h.ShownStone(4, 1), "three_white_1");
    EXPECT_EQ(h.ShownStone(5, 0), "three_white_0");
}

TEST(StoneSkins, ASideTheSkinHasNoPictureForTakesTheDefaultPictures) {
    TestSkins skins;
    MatchHarness h;
    TestSkins::Own("stone_nowhite", StoreInventoryRecord::PERMANENT_TICKS, true);
    StoreService::TriggerSkinReapply();
    h.PressStart();
    Place(h, {{0, 0}, {5, 5}, {0, 1}, {5, 4}});
    EXPECT_EQ(h.ShownStone(0, 1), "nowhite_black_1");
    // The skin lacks white pictures, so a white stone gets a default one instead of staying blank.
    EXPECT_EQ(h.ShownStone(5, 5).rfind("white_", 0), 0u);

    // Re-skinning takes the stone's number modulo the variant count, and a count of 0 cannot be a
    // divisor, so this path needs its own way to the default pictures.
    ASSERT_TRUE(StoreService::Use(skins.Def("stone_nowhite"), nullptr));  // re-skin: count 0
    EXPECT_EQ(h.ShownStone(0, 1), "nowhite_black_1");
    EXPECT_EQ(h.ShownStone(5, 4).rfind("white_", 0), 0u);
}

TEST(StoneSkins, ClearingTheBoardStartsTheVariantsAgain) {
    TestSkins skins;
    MatchHarness h;
    TestSkins::Own("stone_three", StoreInventoryRecord::PERMANENT_TICKS, true);
    StoreService::TriggerSkinReapply();
    h.PressStart();
    Place(h, {{0, 0}, {5, 5}, {0, 1}});
    // Starting again clears the board. Two black stones were placed before, so a number carried
    // over would show three_black_2 for the next one.
    h.PressStart();
    Place(h, {{2, 2}});
    EXPECT_EQ(h.ShownStone(2, 2), "three_black_0");
}

// The background is looked up in steps: the picture for the size, then the older boardSprite with
// a warning, then no sprite at all with another warning.
TEST(BoardSkins, EachSizeShowsItsOwnBackgroundOrTheOlderOneOrNone) {
    const struct {
        BoardSize size;
        bool older;
        const char* shown;
        const char* warning;
    } cases[] = {
        {BoardSize::Size6x6, false, "six_6x6", nullptr},
        {BoardSize::Size8x8, true, "six_older", "皮肤 six 没有 8x8 的背景，使用 boardSprite"},
        {BoardSize::Size8x8, false, "none", "皮肤 six 没有配置 Size8x8 的背景精灵"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TestSkins skins(c.older);
        MatchHarness h(Size(c.size));
        // Taken before the skin is used, as the look that ClearActive has to bring back.
        const std::string defaultLook = Background(h);
        TestSkins::Own("board_six");
        ASSERT_TRUE(StoreService::Use(skins.Def("board_six"), nullptr));
        EXPECT_EQ(Background(h), c.shown);
        EXPECT_EQ(h.Board().GetActiveBoardBackgroundImage()->color, engine::Color::White());
        // The 6x6 case has its own picture and expects no warning text; its log is not examined.
        if (c.warning) {
            EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Warning, c.warning));
        }

        StoreService::ClearActive(StoreItemType::Board, nullptr);
        EXPECT_EQ(Background(h), defaultLook);
    }
}

// The skin's cell colour is the one a cell returns to when a highlight ends.
TEST(BoardSkins, CellStylesSurviveHighlightsAndTheDefaultLookComesBack) {
    TestSkins skins;
    MatchHarness h;
    h.PlayIntoMovingPhase();
    const BoardCellView* cell = h.Board().GetCellView(0, 1);
    const engine::Color templateColour = cell->background->color;
    // Kept as a pointer, so the check at the end asks for the very same sprite, not just one of
    // the same name.
    const engine::Sprite* templateTile = cell->background->sprite;
    TestSkins::Own("board_full");
    ASSERT_TRUE(StoreService::Use(skins.Def("board_full"), nullptr));
    const engine::Color skinned{0.2f, 0.4f, 0.6f, 1};  // the skin's opacity, not its alpha
    EXPECT_EQ(cell->background->color, skinned);
    EXPECT_EQ(NameOf(cell->background->sprite), "full_cell");

    ASSERT_TRUE(h.Tap(1, 1));  // (0,1) lights up as a destination
    EXPECT_EQ(h.Highlight(0, 1), HighlightType::ValidMove);
    ASSERT_TRUE(h.Tap(1, 1));  // and goes dark again
    EXPECT_EQ(h.Highlight(0, 1), HighlightType::None);
    EXPECT_EQ(cell->background->color, skinned);
    h.PressStart();  // a new match clears the board
    EXPECT_EQ(cell->background->color, skinned);

    StoreService::ClearActive(StoreItemType::Board, nullptr);
    EXPECT_EQ(cell->background->color, templateColour);
    EXPECT_EQ(cell->background->sprite, templateTile);
}

// Changes stone and board skins while a stone is selected, then compares the match with a snapshot
// taken just before: stones, destinations, tappable cells, highlights, state and turn must all be
// the same.
TEST(Skins, SwitchedInTheMovingPhaseEveryStoneIsRepicturedAndTheMatchGoesOn) {
    TestSkins skins;
    MatchHarness h;
    h.PlayIntoMovingPhase();
    // Selecting a stone first gives the switch highlights and destinations that it could disturb.
    ASSERT_TRUE(h.Tap(1, 1));
    const std::vector<std::string> rows = h.BoardRows();
    const std::vector<CellPos> destinations = h.Game().GetValidMovePositions();
    const std::vector<CellPos> tappable = h.TappableCells();
    TestSkins::Own("stone_single");
    TestSkins::Own("board_full");

    ASSERT_TRUE(StoreService::Use(skins.Def("stone_single"), nullptr));
    ASSERT_TRUE(StoreService::Use(skins.Def("board_full"), nullptr));

    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const char stone = rows[r][c];
            // Empty cells are checked too: they must show no picture after the switch.
            EXPECT_EQ(h.ShownStone(r, c), stone == 'B'   ? "single_black"
                                          : stone == 'W' ? "single_white"
                                                         : "")
                << r << "," << c;
        }
    }
    EXPECT_EQ(Background(h), "full_6x6");
    EXPECT_EQ(h.BoardRows(), rows);
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Highlight(1, 1), HighlightType::SelectedPiece);
    EXPECT_EQ(h.Highlight(0, 1), HighlightType::ValidMove);
    EXPECT_EQ(h.Game().GetValidMovePositions(), destinations);
    EXPECT_EQ(h.TappableCells(), tappable);

    // (0,1) was a destination before the switch; moving there shows that the selection still
    // works, and the turn passes to White.
    ASSERT_TRUE(h.Tap(0, 1));  // the move goes on with the new pictures
    EXPECT_EQ(h.ShownStone(0, 1), "single_black");
    EXPECT_EQ(h.Current(), Player::White);
}
