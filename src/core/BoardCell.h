#pragma once

#include <optional>

#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "core/PieceData.h"

namespace engine {
class SceneObject;
}

namespace game {

// The logical cell the board view keeps for each board position.
struct BoardCell {
    PieceType pieceType = PieceType::Empty;
    std::optional<PieceData> pieceData;
    // Stored by the board view when it redraws; the rules engine computes protection itself.
    bool isProtected = false;
    // The scene object showing the stone; non-owning.
    engine::SceneObject* pieceGameObject = nullptr;
    CellPos boardPosition;

    BoardCell() = default;
    BoardCell(int x, int y) : boardPosition{x, y} {}

    // The cell's colour follows the owner: Black for Black, White for any other owner, Empty
    // without data.
    void SetPiece(std::optional<PieceData> data, engine::SceneObject* stoneObject);
    // Drops the data and the stone object reference (the object itself is not destroyed).
    void ClearPiece();
};

}  // namespace game
