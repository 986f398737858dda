/*
 * Fills its own object with a square grid of cell objects, each completed by a template function.
 * Start builds the grid unless CreateGrid was called earlier, and calling CreateGrid again
 * replaces all the children.
 */
#include "board/GridButtonCreator.h"

#include "board/BoardCellView.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void GridButtonCreator::Start() {
    if (!created) CreateGrid();
}

void GridButtonCreator::CreateGrid() {
    engine::SceneObject& self = Object();
    engine::World& world = self.GetWorld();
    // Deletion has to be immediate: the loop ends only when the child count drops, and leftovers
    // would shift the new cells' positions.
    while (self.ChildCount() > 0)
        world.DestroyImmediate(self.Child(self.ChildCount() - 1));

    const int n = Dimension();
    const CellTemplate fill = cellTemplate ? cellTemplate : DefaultCellTemplate();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Row 2, column 1 of a 6x6 grid becomes "Cell6X6_2_1". BoardManager derives positions
            // from the child order, so rows must stay the outer loop.
            engine::SceneObject* cell =
                self.CreateChild(engine::Format("Cell{0}X{1}_{2}_{3}", n, n, r, c));
            fill(*cell);
        }
    }
    created = true;
    if (destroyAfterCreation) world.Destroy(this);
}

GridButtonCreator::CellTemplate GridButtonCreator::DefaultCellTemplate() {
    return DefaultCellTemplate(HighlightSprites{});
}

GridButtonCreator::CellTemplate GridButtonCreator::DefaultCellTemplate(HighlightSprites highlights,
                                                                       float cellSize) {
    // Captured by value, since the function is called after this one has returned.
    return [highlights, cellSize](engine::SceneObject& cell) {
        cell.Transform()->sizeDelta = {cellSize, cellSize};
        cell.AddComponent<engine::ui::Image>();
        cell.AddComponent<engine::ui::Button>();
        BoardCellView* view = cell.AddComponent<BoardCellView>();
        view->selectedHighlightSprite = highlights.selected;
        view->validMoveHighlightSprite = highlights.validMove;
        view->lastPlacedHighlightSprite = highlights.lastPlaced;
        view->markedForRemovalHighlightSprite = highlights.markedForRemoval;
        // BoardCellView::Initialize finds the stone by this exact name.
        engine::SceneObject* piece = cell.CreateChild("PieceImage");
        piece->AddComponent<engine::ui::Image>()->raycastTarget = false;
        piece->SetActive(false);
    };
}

}  // namespace game
