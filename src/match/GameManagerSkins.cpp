/*
 * Applies the chosen stone and board skins to a running match. When the active stone changes, the
 * sprites are prepared again and the whole board is repainted from a copy of the rules engine's
 * position, which also brings the cell records into line with it. A board skin is simply passed on
 * to the board view.
 */
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "economy/BoardSkinAsset.h"
#include "economy/StoneSkinAsset.h"
#include "economy/StoreService.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"

namespace game {

const engine::Sprite* GameManager::SkinPictureFor(Player player, int visualId) const {
    if (!activeStoneSkin) return nullptr;
    return player == Player::Black ? activeStoneSkin->GetBlackVariant(visualId)
                                   : activeStoneSkin->GetWhiteVariant(visualId);
}

// The rules engine's board is the authority here: owner and type in each occupied cell's record
// are overwritten from it, while an existing visualID is kept.
void GameManager::ReapplyStoneSkinToBoard() {
    BoardManager* view = BoardView();
    if (!gameRules || !view) return;
    const Board board = gameRules->GetBoardStateCopy();
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c) {
            const PieceType type = board(r, c);
            if (type == PieceType::Empty) {
                if (BoardCellView* cellView = view->GetCellView(r, c))
                    cellView->ClearPieceDisplay();
                continue;
            }
            const Player owner = type == PieceType::Black ? Player::Black : Player::White;
            BoardCell* cell = view->GetLogicalCell(r, c);
            const PieceData* data = cells::Data(cell);
            const int visualId = data ? data->visualID : 0;
            const engine::Sprite* sprite = nullptr;
            if (activeStoneSkin) {
                // Wrapped, unlike placement's clamp: a side without pictures has count 0.
                const int count = owner == Player::Black ? activeStoneSkin->GetBlackVariantCount()
                                                         : activeStoneSkin->GetWhiteVariantCount();
                // With three pictures, visualID 7 gives 1 and -1 gives 2. Adding count before the
                // second remainder keeps negative ids in range.
                if (count > 0) sprite = SkinPictureFor(owner, ((visualId % count) + count) % count);
            }
            // Covers a missing skin, a side without pictures and an empty variant.
            if (!sprite) sprite = GetRandomPieceSprite(owner);
            if (cell) {
                if (!cell->pieceData) cell->pieceData.emplace(owner, 0);
                cell->pieceData->owner = owner;
                cell->pieceData->pieceSprite = sprite;
                cell->pieceType = type;
            }
            const bool marked = Contains(currentMarkedForRemoval, CellPos{r, c});
            view->UpdateCellDisplay(r, c, sprite, cell && cell->isProtected, marked);
        }
    }
}

void GameManager::ApplyBoardSkin(const BoardSkinAsset* skin) {
    if (BoardManager* view = BoardView()) view->ApplyBoardSkin(skin);
}

void GameManager::HandleActiveStoneChanged(const std::string& itemId) {
    LogDebug("[GameManager.HandleActiveStoneChanged] " + (itemId.empty() ? "默认" : itemId));
    // Has to come first, so that the repaint uses the newly prepared sprites.
    PreparePieceSprites();
    ReapplyStoneSkinToBoard();
}

void GameManager::HandleActiveBoardChanged(const std::string& itemId) {
    LogDebug("[GameManager.HandleActiveBoardChanged] " + (itemId.empty() ? "默认" : itemId));
    ApplyBoardSkin(store::StoreService::GetActiveBoardSkin());
}

}  // namespace game
