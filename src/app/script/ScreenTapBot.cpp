/*
 * Carries out a bot's move on a cell as a tap on the screen.
 */
#include "app/script/ScreenTapBot.h"

#include <string>

#include "app/script/SceneQuery.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"

namespace app {

bool ScreenTapBot::Tap(game::BoardManager& board, game::CellPos cell) {
    game::BoardCellView* view = board.GetCellView(cell.x, cell.y);
    // A missing or non-interactable cell gives false without a tap.
    if (!view || !view->IsInteractable()) return false;
    std::string ignored;
    return SceneQuery::Tap(*view->GetSceneObject(), ignored);
}

}  // namespace app
