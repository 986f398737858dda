/*
 * Keeps a cell's data, stone pointer and colour in step, since both methods write all three;
 * ClearPiece also lowers the protection flag, while SetPiece leaves it as it was.
 */
#include "core/BoardCell.h"

#include <utility>

namespace game {

void BoardCell::SetPiece(std::optional<PieceData> data, engine::SceneObject* stoneObject) {
    pieceData = std::move(data);
    pieceGameObject = stoneObject;
    if (!pieceData) {
        pieceType = PieceType::Empty;
    } else {
        pieceType = pieceData->owner == Player::Black ? PieceType::Black : PieceType::White;
    }
}

void BoardCell::ClearPiece() {
    pieceData.reset();
    pieceGameObject = nullptr;
    pieceType = PieceType::Empty;
    isProtected = false;
}

}  // namespace game
