#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/BoardCell.h"
#include "core/PieceData.h"

namespace engine {
struct Sprite;
}

namespace game {

template <typename T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Small operations on the board view's logical cells, shared by the match controller's handlers.
namespace cells {

inline PieceData* Data(BoardCell* cell) {
    return cell && cell->pieceData ? &*cell->pieceData : nullptr;
}
inline const PieceData* Data(const BoardCell* cell) {
    return cell && cell->pieceData ? &*cell->pieceData : nullptr;
}
// The cell holds a stone record owned by `player`.
inline bool OwnedBy(const BoardCell* cell, Player player) {
    const PieceData* data = Data(cell);
    return data && data->owner == player;
}
// No record, no stone.
inline void Clear(BoardCell& cell) {
    cell.pieceData.reset();
    cell.pieceType = PieceType::Empty;
}
// A stone of `owner`, reusing the cell's record (its mark kept) or creating one.
inline void Put(BoardCell& cell, Player owner, int visualID, const engine::Sprite* sprite) {
    if (!cell.pieceData) cell.pieceData.emplace(owner, visualID);
    cell.pieceData->owner = owner;
    cell.pieceData->visualID = visualID;
    cell.pieceData->pieceSprite = sprite;
    cell.pieceType = owner == Player::Black ? PieceType::Black : PieceType::White;
}
// A fresh record for a stone of `owner`.
inline void Replace(BoardCell& cell, Player owner, int visualID, const engine::Sprite* sprite) {
    cell.pieceData.emplace(owner, visualID);
    cell.pieceData->pieceSprite = sprite;
    cell.pieceType = owner == Player::Black ? PieceType::Black : PieceType::White;
}

struct Snapshot {
    PieceType pieceType;
    std::optional<PieceData> pieceData;
};
inline Snapshot Take(const BoardCell& cell) { return {cell.pieceType, cell.pieceData}; }
inline void Restore(BoardCell& cell, const Snapshot& snapshot) {
    cell.pieceType = snapshot.pieceType;
    cell.pieceData = snapshot.pieceData;
}

}  // namespace cells
}  // namespace game
