/*
 * Tests the board manager on two real grids, 6x6 and 8x8, placed under its own object. Setup lets
 * a grid builder create the cell children; CreateBoard then activates one root and maps its
 * children to cell views and logical cells by row and column. Tests change pieces, highlights and
 * tappability through the manager and read the result from the views or from the logical cells,
 * which BoardViewLookup also hands out. Cells can be used only after CreateBoard has succeeded.
 */
#include <gtest/gtest.h>

#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "board/GridButtonCreator.h"
#include "core/BoardCell.h"
#include "core/BoardViewLookup.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

struct BoardManagerTest : ::testing::Test {
    TestWorld world;
    // These pictures are told apart by address alone, so one pixel each is enough.
    engine::Sprite marked{"marked", 1, 1};
    engine::Sprite selected{"selected", 1, 1};
    engine::Sprite stone{"stone", 1, 1};
    engine::Sprite boardPicture{"board", 1, 1};
    BoardManager* board = nullptr;
    engine::SceneObject* root6 = nullptr;
    engine::SceneObject* root8 = nullptr;

    engine::SceneObject* MakeRoot(const char* name, GridButtonCreator::GridSize size,
                                  GridButtonCreator::HighlightSprites highlights) {
        engine::SceneObject* root = board->GetSceneObject()->CreateChild(name);
        root->AddComponent<engine::ui::Image>()->sprite = &boardPicture;
        auto* creator = root->AddComponent<GridButtonCreator>();
        // Size and template have to be set before CreateGrid, which builds the cells from them.
        creator->gridSize = size;
        creator->cellTemplate = GridButtonCreator::DefaultCellTemplate(highlights);
        creator->CreateGrid();
        return root;
    }

    void SetUp() override {
        // The manager comes first because MakeRoot hangs each root under its object.
        board = world.World().CreateObject("Board")->AddComponent<BoardManager>();
        root6 = MakeRoot("Board6x6", GridButtonCreator::GridSize::Size6x6,
                         {&selected, nullptr, nullptr, &marked});
        // This grid has no picture for marked stones, which the highlight test relies on.
        root8 = MakeRoot("Board8x8", GridButtonCreator::GridSize::Size8x8,
                         {&selected, nullptr, nullptr, nullptr});
        board->board6x6RootGmo = root6;
        board->board8x8RootGmo = root8;
    }
};

TEST_F(BoardManagerTest, GridBuilderNamesCellsRowMajorAndRemovesItself) {
    ASSERT_EQ(root6->ChildCount(), 36);
    EXPECT_EQ(root6->Child(0)->Name(), "Cell6X6_0_0");
    // Children run along a row first: row 2, column 1 of six is 2 * 6 + 1 = 13. CreateBoard
    // depends on this order when it maps children to cells.
    EXPECT_EQ(root6->Child(13)->Name(), "Cell6X6_2_1");
    EXPECT_EQ(root8->Child(63)->Name(), "Cell8X8_7_7");
    EXPECT_NE(root6->Child(0)->Find("PieceImage"), nullptr);
    world.Step();
    EXPECT_EQ(root6->GetComponent<GridButtonCreator>(), nullptr);
}

TEST_F(BoardManagerTest, CreateBoardMapsChildrenToCellsAndActivatesOneRoot) {
    board->CreateBoard(BoardSize::Size6x6);
    EXPECT_EQ(board->GetCurrentBoardDimension(), 6);
    EXPECT_TRUE(root6->ActiveSelf());
    EXPECT_FALSE(root8->ActiveSelf());
    BoardCellView* view = board->GetCellView(2, 1);
    ASSERT_NE(view, nullptr);
    // The view must sit on the very child the builder named for this row and column.
    EXPECT_EQ(view->GetSceneObject(), root6->Child(13));
    EXPECT_EQ(view->row, 2);
    EXPECT_EQ(view->col, 1);
    ASSERT_NE(board->GetLogicalCell(2, 1), nullptr);
    EXPECT_EQ(board->GetLogicalCell(2, 1)->boardPosition, (CellPos{2, 1}));
    // Positions outside the board give null, both past the end and below zero, so callers can
    // probe neighbours without checking ranges.
    EXPECT_EQ(board->GetLogicalCell(6, 0), nullptr);
    EXPECT_EQ(board->GetCellView(-1, 0), nullptr);
    EXPECT_TRUE(view->IsInteractable());
    EXPECT_EQ(board->GetActiveBoardBackgroundImage()->sprite, &boardPicture);
    // The picture found on the root is recorded as the board's default.
    EXPECT_EQ(board->defaultBoard6x6Sprite, &boardPicture);
    // The overlay is created behind the stone, hidden and not catching taps.
    EXPECT_EQ(view->GetSceneObject()->Child(0)->Name(), "HighlightOverlay");
    EXPECT_EQ(view->GetSceneObject()->Child(1)->Name(), "PieceImage");
    EXPECT_FALSE(view->highlightOverlay->raycastTarget);
    EXPECT_FALSE(view->IsHighlightShown());

    board->CreateBoard(BoardSize::Size8x8);
    EXPECT_FALSE(root6->ActiveSelf());
    EXPECT_TRUE(root8->ActiveSelf());
    EXPECT_NE(board->GetLogicalCell(7, 7), nullptr);
}

TEST_F(BoardManagerTest, WrongChildCountLogsTheTwoPartErrorAndLeavesNoCells) {
    // Removes the last cell at once, so the child count is already 35 when CreateBoard checks it.
    world.World().DestroyImmediate(root6->Child(35));
    board->CreateBoard(BoardSize::Size6x6);
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error,
        "[棋盘管理器.CreateBoard] 错误：当前棋盘对象'Board6x6'的子对象数量为35，"
        "但6x6的棋盘需要36个子对象！"));
    // The 35 remaining children are not mapped either; a wrong count leaves the whole board empty
    // rather than partly usable.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(board->GetLogicalCell(r, c), nullptr);
            EXPECT_EQ(board->GetCellView(r, c), nullptr);
        }
    }
}

TEST_F(BoardManagerTest, HighlightScaleAndMissingPictureKeepsTheOverlay) {
    board->CreateBoard(BoardSize::Size8x8);
    BoardCellView* view = board->GetCellView(3, 3);
    board->HighlightCellBackground(3, 3, HighlightType::SelectedPiece);
    EXPECT_EQ(view->ShownHighlightSprite(), &selected);
    // The overlay is enlarged in x and y only. The factor is not the same everywhere: 2.25 for a
    // selected piece on 8x8 here, 1.2 for a marked one on 6x6 below.
    const auto scale = view->highlightOverlay->GetSceneObject()->Transform()->localScale;
    EXPECT_FLOAT_EQ(scale.x, 2.25f);
    EXPECT_FLOAT_EQ(scale.y, 2.25f);
    EXPECT_FLOAT_EQ(scale.z, 1.f);
    // No picture for marked stones on this grid: the overlay stays as it was.
    board->HighlightCellBackground(3, 3, HighlightType::MarkedForRemoval);
    EXPECT_EQ(view->ShownHighlightSprite(), &selected);
    board->RestoreCellBackground(3, 3);
    EXPECT_FALSE(view->IsHighlightShown());

    // The 6x6 grid does have a picture for marked stones, so this time the highlight is applied.
    board->CreateBoard(BoardSize::Size6x6);
    board->HighlightCellBackground(0, 0, HighlightType::MarkedForRemoval);
    EXPECT_FLOAT_EQ(
        board->GetCellView(0, 0)->highlightOverlay->GetSceneObject()->Transform()->localScale.x,
        1.2f);
}

TEST_F(BoardManagerTest, TwoCreationsLeaveOneTapSubscription) {
    board->CreateBoard(BoardSize::Size6x6);
    // The second call sets up the same views again. A handler left over from the first would make
    // one tap count twice.
    board->CreateBoard(BoardSize::Size6x6);
    int taps = 0;
    board->OnBoardCellInteraction.Subscribe([&](int r, int c) {
        ++taps;
        EXPECT_EQ(r, 1);
        EXPECT_EQ(c, 4);
    });
    // Raising the button's event follows the whole path: button, then cell view, then the board's
    // event with row and column.
    board->GetCellView(1, 4)->button->onClick.Raise();
    EXPECT_EQ(taps, 1);
    // Both links of that path are counted, as a duplicate on either would double the tap.
    EXPECT_EQ(board->GetCellView(1, 4)->OnCellClicked.SubscriberCount(), 1u);
    EXPECT_EQ(board->GetCellView(1, 4)->button->onClick.SubscriberCount(), 1u);
}

TEST_F(BoardManagerTest, UntappableCellsIgnoreTaps) {
    board->CreateBoard(BoardSize::Size6x6);
    int taps = 0;
    board->OnBoardCellInteraction.Subscribe([&](int, int) { ++taps; });
    board->SetCellInteractable(0, 0, false);
    // The setting has to reach the button itself, not only the cell view.
    EXPECT_FALSE(board->GetCellView(0, 0)->button->IsInteractable());
    // Outside the 6x6 board the call changes nothing and logs a warning.
    board->SetCellInteractable(9, 9, true);
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Warning,
        "[棋盘管理器] SetCellInteractable 未执行: 格子(9,9) 无效或 cellView 为 null。"));
    board->SetAllCellsInteractable(false);
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(board->GetCellView(2, c)->IsInteractable());
    EXPECT_EQ(taps, 0);
}

TEST_F(BoardManagerTest, DisplayOfStonesMarksAndProtection) {
    board->CreateBoard(BoardSize::Size6x6);
    BoardCellView* view = board->GetCellView(1, 1);
    // One call sets the stone, the marked highlight and the protected flag, the last of which is
    // kept on the logical cell.
    board->UpdateCellDisplay(1, 1, &stone, true, true);
    EXPECT_EQ(view->ShownPieceSprite(), &stone);
    EXPECT_EQ(view->ShownHighlightSprite(), &marked);
    EXPECT_TRUE(board->GetLogicalCell(1, 1)->isProtected);
    // Points at the live transform, so the size check further down sees the change made in
    // between.
    const auto* rect = view->pieceImage->GetSceneObject()->Transform();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 120.f);

    view->SetPieceMarked(true, engine::Color{1, 0, 0, 1});
    EXPECT_EQ(view->pieceImage->color, (engine::Color{1, 0, 0, 1}));
    // Marking the piece directly shrinks it from 120 to 100, while the marked highlight set above
    // left it at 120.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100.f);

    board->UpdateCellDisplay(1, 1, nullptr, false, false);
    EXPECT_EQ(view->ShownPieceSprite(), nullptr);
    // Without a picture the image object is switched off, so no blank square is drawn over the
    // cell.
    EXPECT_FALSE(view->pieceImage->GetSceneObject()->ActiveSelf());
    // Index 6 is the first one past the end of a 6x6 board.
    board->UpdateCellDisplay(6, 6, &stone, false, false);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "UpdateCellDisplay: Invalid cell or view at (6,6)."));
}

TEST_F(BoardManagerTest, RestoringABackgroundUsesTheColourRecordedAtInitialisation) {
    board->CreateBoard(BoardSize::Size6x6);
    BoardCellView* view = board->GetCellView(0, 0);
    // A copy, since the colour on the view is overwritten next.
    const engine::Color original = view->background->color;
    view->background->color = engine::Color{0.2f, 0.3f, 0.4f, 1};  // a skin colour
    board->RestoreCellBackground(0, 0);
    EXPECT_EQ(view->background->color, original);
}

TEST_F(BoardManagerTest, LogicalCellsCarryRecordsAndTheRulesSeeThem) {
    board->CreateBoard(BoardSize::Size6x6);
    board->UpdateLogicalCellPiece(2, 2, Player::White, true, 4);
    // The cell is updated in place, so this pointer also shows the later change to empty.
    BoardCell* cell = board->GetLogicalCell(2, 2);
    ASSERT_TRUE(cell->pieceData.has_value());
    EXPECT_EQ(cell->pieceType, PieceType::White);
    EXPECT_EQ(cell->pieceData->visualID, 4);
    EXPECT_TRUE(cell->pieceData->isMarked);
    // The lookup gives the same object, not a copy, so it follows each update.
    EXPECT_EQ(BoardViewLookup::GetLogicalCell(2, 2), cell);
    board->UpdateLogicalCellPiece(2, 2, std::nullopt, false, 0);
    EXPECT_EQ(cell->pieceType, PieceType::Empty);
    EXPECT_FALSE(cell->pieceData.has_value());

    // Clearing drops the logical cells but keeps the views, which stay on screen and can no longer
    // be tapped. The cell pointer taken above is not used past this point.
    board->ClearBoard();
    EXPECT_EQ(board->GetLogicalCell(2, 2), nullptr);
    EXPECT_NE(board->GetCellView(2, 2), nullptr);
    EXPECT_FALSE(board->GetCellView(2, 2)->IsInteractable());

    // The manager has to leave the static lookup when it is destroyed, or the lookup would go on
    // pointing at a dead board.
    world.World().DestroyImmediate(board->GetSceneObject());
    EXPECT_FALSE(BoardViewLookup::IsRegistered());
}

}  // namespace
