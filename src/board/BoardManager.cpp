/*
 * Runs the board on screen: it picks the prebuilt grid for the requested size, ties each child
 * cell to a row and column, and keeps a logical record beside each view. CreateBoard comes first,
 * since it fills cellViews and logicalBoard, the two row-major arrays that the other calls index
 * through IndexOf. Presses travel from a cell's OnCellClicked through HandleCellClicked to
 * OnBoardCellInteraction. Skins are applied separately, to the grid in use, and their pictures
 * stay held until the next skin or OnDestroy.
 */
#include "board/BoardManager.h"

#include "board/BoardCellView.h"
#include "core/BoardCell.h"
#include "core/BoardViewLookup.h"
#include "economy/BoardSkinAsset.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteSupply.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Format;
using engine::Log;

BoardManager* BoardManager::instance = nullptr;

BoardManager::BoardManager() = default;
BoardManager::~BoardManager() = default;

void BoardManager::Awake() {
    // A second manager removes its whole scene object and returns before registering, so the
    // lookup keeps pointing at the first.
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    // The rules see marked stones through this lookup while the board view exists.
    BoardViewLookup::Register([this](int r, int c) { return GetLogicalCell(r, c); });
}

void BoardManager::OnDestroy() {
    HoldSkinPictures({});
    // A duplicate destroyed by Awake must not clear the instance or unregister the lookup that
    // belongs to the surviving manager.
    if (instance != this) return;
    instance = nullptr;
    BoardViewLookup::Unregister();
}

void BoardManager::CreateBoard(BoardSize size) {
    DestroyBoard();
    currentBoardSize = size;
    currentBoardDimension = size == BoardSize::Size8x8 ? 8 : 6;
    const int n = currentBoardDimension;

    engine::SceneObject* root = size == BoardSize::Size8x8 ? board8x8RootGmo : board6x6RootGmo;
    // The dimension is already set here while both arrays are empty, so IsValidCell accepts cells
    // but GetCellView and GetLogicalCell return null.
    if (!root) {
        Log::Error(std::string("[棋盘管理器.CreateBoard] 错误：") +
                   (size == BoardSize::Size8x8 ? "board8x8RootGmo" : "board6x6RootGmo") +
                   " 未设置");
        return;
    }
    activeBoardRootGmo = root;
    activeBoardBackgroundImage = root->GetComponent<engine::ui::Image>();
    if (!activeBoardBackgroundImage) {
        Log::Warning(Format("[棋盘管理器.CreateBoard] 棋盘对象'{0}'没有背景图片", root->Name()));
    } else if (activeBoardBackgroundImage->sprite) {
        const engine::Sprite*& defaultSprite =
            n == 6 ? defaultBoard6x6Sprite : defaultBoard8x8Sprite;
        // Kept from the first time only: on a later CreateBoard the image may be showing a skin,
        // which would otherwise become the default.
        if (!defaultSprite) defaultSprite = activeBoardBackgroundImage->sprite;
    }

    logicalBoard.clear();
    // Every entry starts null. If the child count below is wrong, the arrays keep their full size
    // with null entries, which the lookups hand back as null.
    logicalBoard.resize(static_cast<std::size_t>(n * n));
    cellViews.assign(static_cast<std::size_t>(n * n), nullptr);
    root->SetActive(true);
    // DestroyBoard only hides a grid, so its cells may still show the stones and highlights of the
    // previous game.
    ResetViewsUnder(root);

    if (root->ChildCount() != n * n) {
        Log::Error(Format("[棋盘管理器.CreateBoard] 错误：当前棋盘对象'{0}'的子对象数量为{1}，",
                          root->Name(), root->ChildCount()) +
                   Format("但{0}x{1}的棋盘需要{2}个子对象！", n, n, n * n));
        return;
    }
    const float scaleFactor = n == 6 ? highlightScaleFactor6x6 : highlightScaleFactor8x8;
    for (int i = 0; i < n * n; ++i) {
        // Child order decides the position: on a 6x6 board child 13 is row 13 / 6 = 2, column 13 %
        // 6 = 1. Reordering the children in the scene would move the cells.
        const int r = i / n;
        const int c = i % n;
        BoardCellView* view = root->Child(i)->GetComponent<BoardCellView>();
        if (!view) {
            Log::Error(Format("[棋盘管理器.CreateBoard] 错误：子对象'{0}'没有BoardCellView组件",
                              root->Child(i)->Name()));
            // This cell stays without view and record, while the remaining ones are still set up.
            continue;
        }
        view->Initialize(r, c);
        view->SetBoardDimension(n);
        view->SetHighlightScaleFactor(scaleFactor);
        view->OnCellClicked.Unsubscribe(view->boardSubscription);
        // The token is stored in the view so that the next CreateBoard can drop this handler;
        // otherwise one press would be forwarded twice.
        view->boardSubscription = view->OnCellClicked.Subscribe(
            [this](int row, int col) { HandleCellClicked(row, col); });
        cellViews[static_cast<std::size_t>(i)] = view;
        logicalBoard[static_cast<std::size_t>(i)] = std::make_unique<BoardCell>(r, c);
    }
    SetAllCellsInteractable(true);
}

// Walks the children of the root instead of cellViews, which holds only nulls at this point in
// CreateBoard.
void BoardManager::ResetViewsUnder(engine::SceneObject* root) {
    for (const auto& child : root->Children()) {
        BoardCellView* view = child->GetComponent<BoardCellView>();
        if (!view) continue;
        view->OnCellClicked.Unsubscribe(view->boardSubscription);
        view->boardSubscription = 0;
        view->ClearPieceDisplay();
        view->RestoreBackgroundColor();
        view->SetInteractable(true);
    }
}

// The grids belong to the scene and are hidden, not deleted. currentBoardDimension keeps its
// value, so the lookups depend on their own check for empty arrays.
void BoardManager::DestroyBoard() {
    if (board6x6RootGmo) board6x6RootGmo->SetActive(false);
    if (board8x8RootGmo) board8x8RootGmo->SetActive(false);
    activeBoardRootGmo = nullptr;
    logicalBoard.clear();
    cellViews.clear();
}

// Unlike DestroyBoard, this leaves the grid visible and cellViews filled. The records are gone, so
// GetLogicalCell returns null until UpdateLogicalCellPiece creates them again, and no cell can be
// tapped until it is made interactable.
void BoardManager::ClearBoard() {
    for (BoardCellView* view : cellViews) {
        if (!view) continue;
        view->ClearPieceDisplay();
        view->RestoreBackgroundColor();
        view->SetInteractable(false);
    }
    logicalBoard.clear();
}

void BoardManager::HighlightCellBackground(int row, int col, HighlightType highlightType) {
    if (BoardCellView* view = GetCellView(row, col)) view->HighlightBackground(highlightType);
}

void BoardManager::RestoreCellBackground(int row, int col) {
    if (BoardCellView* view = GetCellView(row, col)) view->RestoreBackgroundColor();
}

void BoardManager::RestoreAllCellBackgrounds() {
    for (BoardCellView* view : cellViews) {
        if (view) view->RestoreBackgroundColor();
    }
}

void BoardManager::ErrorNoCellView(int row, int col) {
    Log::Error(Format("UpdateCellDisplay: Invalid cell or view at ({0},{1}).", row, col));
}

void BoardManager::WarnNoCellView(int row, int col) {
    Log::Warning(
        Format("[棋盘管理器] SetCellInteractable 未执行: 格子({0},{1}) 无效或 cellView 为 null。",
               row, col));
}

void BoardManager::SetAllCellsInteractable(bool interactable) {
    for (BoardCellView* view : cellViews) {
        if (view) view->SetInteractable(interactable);
    }
}

void BoardManager::UpdateLogicalCellPiece(int r, int c, std::optional<Player> owner, bool isMarked,
                                          int visualId) {
    if (!IsValidCell(r, c)) return;
    // After ClearBoard the array is rebuilt with null entries, and a record is then created just
    // for the cell being updated.
    if (logicalBoard.empty()) {
        logicalBoard.resize(
            static_cast<std::size_t>(currentBoardDimension * currentBoardDimension));
    }
    std::unique_ptr<BoardCell>& cell = logicalBoard[static_cast<std::size_t>(IndexOf(r, c))];
    if (!cell) cell = std::make_unique<BoardCell>(r, c);
    if (!owner) {
        // Without an owner, isMarked and visualId are ignored, and the cell's isProtected flag is
        // left as it was.
        cell->pieceData.reset();
        cell->pieceType = PieceType::Empty;
        return;
    }
    cell->pieceType = *owner == Player::Black ? PieceType::Black : PieceType::White;
    // An existing piece record is kept and its fields overwritten; a new one is made only where
    // the cell had none.
    if (!cell->pieceData) cell->pieceData.emplace(*owner, visualId);
    cell->pieceData->owner = *owner;
    cell->pieceData->visualID = visualId;
    cell->pieceData->isMarked = isMarked;
}

void BoardManager::UpdateLogicalCellProtection(int r, int c, bool isProtected) {
    if (BoardCell* cell = GetLogicalCell(r, c)) cell->isProtected = isProtected;
}

// The background step goes first because it also acquires the cell picture, which ApplyCellStyles
// then puts on the cells.
void BoardManager::ApplyBoardSkin(const BoardSkinAsset* skin) {
    ApplyBoardBackgroundSkin(skin);
    ApplyCellStyles(skin);
}

void BoardManager::HoldSkinPictures(std::vector<const engine::Sprite*> pictures) {
    // Acquired before the old list is released, so a picture found in both lists is held without a
    // gap. Reversed, applying the same skin again could drop its pictures and need them painted
    // anew.
    engine::SpriteSupply::Acquire(pictures);
    engine::SpriteSupply::Release(heldSkinPictures);
    heldSkinPictures = std::move(pictures);
}

void BoardManager::ApplyBoardBackgroundSkin(const BoardSkinAsset* skin) {
    if (!activeBoardBackgroundImage) {
        Log::Warning(
            "[BoardManager.ApplyBoardBackgroundSkin] activeBoardBackgroundImage "
            "为空，跳过整体背景应用");
        return;
    }
    const int n = currentBoardDimension;
    const engine::Sprite* picture = nullptr;
    if (!skin) {
        picture = n == 6 ? defaultBoard6x6Sprite : defaultBoard8x8Sprite;
        if (!picture)
            Log::Warning("[BoardManager.ApplyBoardBackgroundSkin] 未找到默认棋盘背景，已清空");
    } else {
        // The picture made for this board size is preferred, then the skin's general boardSprite.
        // If both are missing, picture stays null and the previous background is still replaced.
        picture = skin->BackgroundFor(n);
        if (!picture && skin->boardSprite) {
            picture = skin->boardSprite;
            Log::Warning(
                Format("[BoardManager.ApplyBoardBackgroundSkin] 皮肤 {0} 没有 {1}x{1} 的背景，使用 "
                       "boardSprite",
                       skin->name, n));
        }
        if (!picture) {
            Log::Warning(
                Format("[BoardManager.ApplyBoardBackgroundSkin] 皮肤 {0} 没有配置 {1} 的背景精灵",
                       skin->name, ToString(currentBoardSize)));
        }
    }
    // Painted before it is shown: no frame shows the board without its picture.
    std::vector<const engine::Sprite*> held{picture};
    // It joins the same list because HoldSkinPictures replaces everything held; a separate call
    // would release the background.
    if (skin && skin->cellBackgroundSprite) held.push_back(skin->cellBackgroundSprite);
    HoldSkinPictures(std::move(held));
    activeBoardBackgroundImage->sprite = picture;
    activeBoardBackgroundImage->color = engine::Color::White();
}

// Reaches only the grid in use, and CreateBoard applies no skin itself, so a skin has to be
// applied again after switching size.
void BoardManager::ApplyCellStyles(const BoardSkinAsset* skin) {
    for (BoardCellView* view : cellViews) {
        if (view) view->ApplyCellStyle(skin);
    }
}

// Listeners subscribe once to the manager's event and are unaffected when CreateBoard rewires the
// cells.
void BoardManager::HandleCellClicked(int row, int col) { OnBoardCellInteraction.Raise(row, col); }

}  // namespace game
