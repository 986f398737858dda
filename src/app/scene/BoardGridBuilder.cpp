/*
 * Builds a 6x6 and an 8x8 board under one area, each a board picture with a grid of tappable cells
 * on top. The area's side and the cell count give a scale, and the root is sized at side divided
 * by that scale, so it fills the area again once scaled. GridButtonCreator makes the cells from a
 * template, and their rectangles are then overwritten with those of the board geometry. Both roots
 * are left inactive.
 */
#include "app/scene/BoardGridBuilder.h"

#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "art/BoardGeometry.h"
#include "art/StonePainter.h"
#include "board/BoardCellView.h"
#include "board/GridButtonCreator.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::scene {

namespace names = art::names;

namespace {

constexpr float kStonePictureSize = 120;
constexpr float kStoneCoverage = 0.8f;

}  // namespace

// Solves scale * stone = kStoneCoverage * cell, where stone is the diameter of the drawn stone
// before scaling. For the same side, the 8x8 grid gets 6/8 = 0.75 of the 6x6 scale. Both arguments
// must be above zero, because BuildGrid divides by the result.
float BoardGridBuilder::GridScale(int dimension, float side) {
    const float cell = side * art::BoardGeometry::kGridFraction / static_cast<float>(dimension);
    const float stone = kStonePictureSize * 2 * art::StonePainter::kRadius;
    return kStoneCoverage * cell / stone;
}

BoardGridBuilder::Roots BoardGridBuilder::Build(engine::SceneObject* area, float side) const {
    return {BuildGrid(area, side, 6), BuildGrid(area, side, 8)};
}

engine::SceneObject* BoardGridBuilder::BuildGrid(engine::SceneObject* area, float side,
                                                 int n) const {
    engine::SceneObject* root = area->CreateChild(n == 6 ? "Board6x6" : "Board8x8");
    const float scale = GridScale(n, side);
    // Size before scaling: a side of 900 at scale 0.5 gives 1800, which is drawn 900 wide again.
    const float native = side / scale;
    engine::ui::RectTransform* t = root->Transform();
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    t->sizeDelta = {native, native};
    t->SetScale(scale);
    engine::ui::Image* board = root->AddComponent<engine::ui::Image>();
    board->sprite = kit.Picture(names::Board(n));
    board->backdrop = true;

    const GridButtonCreator::HighlightSprites highlights{
        kit.Picture(names::kHighlightSelected), kit.Picture(names::kHighlightValidMove),
        kit.Picture(names::kHighlightLastPlaced), kit.Picture(names::kHighlightMarked)};
    const engine::Sprite* tile = kit.Picture(names::kCellBackground);
    auto* creator = root->AddComponent<GridButtonCreator>();
    creator->gridSize =
        n == 6 ? GridButtonCreator::GridSize::Size6x6 : GridButtonCreator::GridSize::Size8x8;
    // The template captures its sprites by value because the creator stores it beyond this scope.
    // It has to be set, like gridSize, before CreateGrid runs.
    creator->cellTemplate = [highlights, tile](engine::SceneObject& cell) {
        engine::ui::Image* background = cell.AddComponent<engine::ui::Image>();
        background->sprite = tile;
        background->backdrop = true;
        engine::ui::Button* button = cell.AddComponent<engine::ui::Button>();
        // Cells that take a tap show their faint tile; the others let the wood show.
        button->colors.highlightedColor = engine::Color::White();
        button->colors.pressedColor = engine::Color::Gray(0.85f);
        button->colors.disabledColor = engine::Color::Gray(1, 0.25f);
        BoardCellView* view = cell.AddComponent<BoardCellView>();
        view->selectedHighlightSprite = highlights.selected;
        view->validMoveHighlightSprite = highlights.validMove;
        view->lastPlacedHighlightSprite = highlights.lastPlaced;
        view->markedForRemovalHighlightSprite = highlights.markedForRemoval;
        engine::SceneObject* piece = cell.CreateChild("PieceImage");
        piece->Transform()->sizeDelta = {kStonePictureSize, kStonePictureSize};
        engine::ui::Image* stone = piece->AddComponent<engine::ui::Image>();
        // The stone lies over the cell's button, so it must not take the tap itself.
        stone->raycastTarget = false;
        stone->preserveAspect = true;
        piece->SetActive(false);
    };
    creator->CreateGrid();

    // Child i is the cell (i / n, i mod n), placed over the cell drawn on the picture.
    const art::BoardGeometry geometry = art::BoardGeometry::For(n);
    // This runs right after CreateGrid, while the root's children are just the cells. With n = 6,
    // child 8 is row 1, column 2.
    for (int i = 0; i < root->ChildCount(); ++i) {
        const engine::Rect cell = geometry.CellRect(i / n, i % n);
        engine::ui::RectTransform* ct = root->Child(i)->Transform();
        ct->anchorMin = ct->anchorMax = {0, 0};
        ct->pivot = {0.5f, 0.5f};
        // CellRect is in fractions of the board picture, so multiplying by native gives units of
        // the unscaled root. With the pivot in the middle, the position is the cell's centre.
        ct->anchoredPosition = {(cell.x + cell.width / 2) * native,
                                (cell.y + cell.height / 2) * native};
        ct->sizeDelta = {cell.width * native, cell.height * native};
    }
    root->SetActive(false);
    return root;
}

}  // namespace game::scene
