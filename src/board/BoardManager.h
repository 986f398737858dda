#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/BoardCellView.h"
#include "core/BoardCell.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// Defined by the skin system.
struct BoardSkinAsset;

// The board on screen: one pre-built grid of cell views per board size (only the one in use is
// active), the logical cells that carry each stone's record, highlights, tappability and taps.
class BoardManager : public engine::Component {
public:
    static BoardManager* Instance() { return instance; }

    engine::SceneObject* board6x6RootGmo = nullptr;
    engine::SceneObject* board8x8RootGmo = nullptr;
    float highlightScaleFactor6x6 = 1.2f;
    float highlightScaleFactor8x8 = 3.f;

private:
    engine::SceneObject* activeBoardRootGmo = nullptr;
    engine::ui::Image* activeBoardBackgroundImage = nullptr;

public:
    const engine::Sprite* defaultBoard6x6Sprite = nullptr;
    const engine::Sprite* defaultBoard8x8Sprite = nullptr;

private:
    BoardSize currentBoardSize = BoardSize::Size8x8;
    int currentBoardDimension = 0;
    // Row-major; empty when no board exists; a null entry is a cell without a record.
    std::vector<std::unique_ptr<BoardCell>> logicalBoard;
    std::vector<BoardCellView*> cellViews;

public:
    engine::Event<int, int> OnBoardCellInteraction;

    BoardManager();
    ~BoardManager() override;

    void CreateBoard(BoardSize size);
    void DestroyBoard();
    void ClearBoard();

    // Inline: the match asks for every cell several times per turn.
    BoardCell* GetLogicalCell(int r, int c) const {
        if (!IsValidCell(r, c) || logicalBoard.empty()) return nullptr;
        return logicalBoard[static_cast<std::size_t>(IndexOf(r, c))].get();
    }
    // Row-major, one per cell of the board in use (null where a cell has no view).
    const std::vector<BoardCellView*>& CellViews() const { return cellViews; }
    BoardCellView* GetCellView(int r, int c) const {
        if (!IsValidCell(r, c) || cellViews.empty()) return nullptr;
        return cellViews[static_cast<std::size_t>(IndexOf(r, c))];
    }
    void UpdateCellDisplay(int row, int col, const engine::Sprite* pieceSprite, bool isProtected,
                           bool isMarked) {
        ShowCell(row, col, GetCellView(row, col), GetLogicalCell(row, col), pieceSprite,
                 isProtected, isMarked);
    }
    // UpdateCellDisplay with the cell's view and record looked up already. Inline: the match
    // shows every cell after each move.
    void ShowCell(int row, int col, BoardCellView* view, BoardCell* cell,
                  const engine::Sprite* pieceSprite, bool isProtected, bool isMarked) {
        if (!view) {
            ErrorNoCellView(row, col);
            return;
        }
        if (pieceSprite) {
            view->ShowPiece(pieceSprite);
            if (isMarked) view->HighlightBackground(HighlightType::MarkedForRemoval);
        } else {
            view->ClearPieceDisplay();
        }
        if (cell) cell->isProtected = isProtected;
    }
    void HighlightCellBackground(int row, int col, HighlightType highlightType);
    void RestoreCellBackground(int row, int col);
    void RestoreAllCellBackgrounds();
    void SetCellInteractable(int row, int col, bool interactable) {
        if (BoardCellView* view = GetCellView(row, col)) {
            view->SetInteractable(interactable);
        } else {
            WarnNoCellView(row, col);
        }
    }
    void SetAllCellsInteractable(bool interactable);
    // Sets each cell's tappability to tappable(row, col, logicalCell) (the cell null where it
    // has no record), row-major, as SetCellInteractable would: the match sets every cell several
    // times per turn, so this is one pass without a lookup per cell.
    template <typename Tappable>
    void SetCellsInteractable(Tappable&& tappable) {
        const int n = currentBoardDimension;
        const std::size_t cellCount = logicalBoard.size();
        const std::size_t viewCount = cellViews.size();
        const std::unique_ptr<BoardCell>* cells = logicalBoard.data();
        BoardCellView* const* views = cellViews.data();
        std::size_t i = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c, ++i) {
                const bool on = tappable(r, c, i < cellCount ? cells[i].get() : nullptr);
                if (BoardCellView* view = i < viewCount ? views[i] : nullptr) {
                    view->SetInteractable(on);
                } else {
                    WarnNoCellView(r, c);
                }
            }
        }
    }
    bool IsValidCell(int r, int c) const {
        return r >= 0 && c >= 0 && r < currentBoardDimension && c < currentBoardDimension;
    }
    BoardSize GetCurrentBoardSizeEnum() const { return currentBoardSize; }
    int GetCurrentBoardDimension() const { return currentBoardDimension; }
    void UpdateLogicalCellPiece(int r, int c, std::optional<Player> owner, bool isMarked,
                                int visualId);
    void UpdateLogicalCellProtection(int r, int c, bool isProtected);

    engine::SceneObject* GetActiveBoardRoot() const { return activeBoardRootGmo; }
    engine::ui::Image* GetActiveBoardBackgroundImage() const { return activeBoardBackgroundImage; }

    // The skin's background for the board on screen and its cell style; the default look for
    // none. Generated pictures are painted here when first needed and let go when replaced.
    void ApplyBoardSkin(const BoardSkinAsset* skin);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleCellClicked(int row, int col);
    // Out of line, so that the callers' hot paths carry no string building.
    static void WarnNoCellView(int row, int col);
    static void ErrorNoCellView(int row, int col);
    void ApplyBoardBackgroundSkin(const BoardSkinAsset* skin);
    void ApplyCellStyles(const BoardSkinAsset* skin);
    void HoldSkinPictures(std::vector<const engine::Sprite*> pictures);
    void ResetViewsUnder(engine::SceneObject* root);
    int IndexOf(int r, int c) const { return r * currentBoardDimension + c; }
    bool HasBoard() const { return !logicalBoard.empty(); }

    static BoardManager* instance;
    // The skin pictures shown now (background, cell tile), held so they stay painted.
    std::vector<const engine::Sprite*> heldSkinPictures;
};

}  // namespace game
