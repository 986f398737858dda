#pragma once

#include <string>

#include "core/GameEnums.h"

namespace engine {
struct Sprite;
}

namespace game {

// The record of one stone on the board view, handed from cell to cell when the stone moves.
struct PieceData {
    Player owner = Player::None;
    // Marked for removal by the opponent; formation tests of the rules engine skip marked stones.
    bool isMarked = false;
    // Per-colour running number given at placement; chooses the stone's skin variant.
    int visualID = 0;
    // Non-owning; the picture's name is the stone's identity key.
    const engine::Sprite* pieceSprite = nullptr;

    PieceData() = default;
    PieceData(Player owner, int visualID) : owner(owner), visualID(visualID) {}

    // The identity key used by the re-trigger rule: the picture's name, empty without a picture.
    std::string PieceId() const;
};

}  // namespace game
