#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {
class SceneObject;
struct Sprite;
}  // namespace engine

namespace game {

// Builds a board grid under its own object: n x n cells from a cell template, in row-major
// order, named "Cell{n}X{n}_{row}_{col}". It removes itself afterwards when asked to.
class GridButtonCreator : public engine::Component {
public:
    enum class GridSize { Size6x6 = 0, Size8x8 = 1 };
    // Fills a new, empty cell object (the template's content).
    using CellTemplate = std::function<void(engine::SceneObject& cell)>;

    // The pictures a cell of the default template shows as highlights.
    struct HighlightSprites {
        const engine::Sprite* selected = nullptr;
        const engine::Sprite* validMove = nullptr;
        const engine::Sprite* lastPlaced = nullptr;
        const engine::Sprite* markedForRemoval = nullptr;
    };

    GridSize gridSize = GridSize::Size6x6;
    CellTemplate cellTemplate;
    bool destroyAfterCreation = true;

    // Deletes the object's children and builds the grid; runs when first active unless it ran.
    void CreateGrid();
    int Dimension() const { return gridSize == GridSize::Size8x8 ? 8 : 6; }

    // A cell with a background image, a button, a BoardCellView and a "PieceImage" child.
    static CellTemplate DefaultCellTemplate();
    static CellTemplate DefaultCellTemplate(HighlightSprites highlights, float cellSize = 100.f);

protected:
    void Start() override;

private:
    bool created = false;
};

}  // namespace game
