/*
 * Reads a stone's identity key from its picture, tolerating a null sprite.
 */
#include "core/PieceData.h"

#include "engine/Sprite.h"

namespace game {

std::string PieceData::PieceId() const { return pieceSprite ? pieceSprite->name : std::string(); }

}  // namespace game
