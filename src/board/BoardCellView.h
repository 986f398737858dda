#pragma once

#include "core/GameEnums.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

// Defined by the skin system.
struct BoardSkinAsset;
// One cell of the board on screen: its button, background, stone picture and highlight overlay.
class BoardCellView : public engine::Component {
public:
    engine::Event<int, int> OnCellClicked;

    // Found on the cell at initialisation when unset.
    engine::ui::Button* button = nullptr;
    engine::ui::Image* background = nullptr;
    engine::ui::Image* pieceImage = nullptr;
    engine::ui::Image* highlightOverlay = nullptr;
    const engine::Sprite* selectedHighlightSprite = nullptr;
    const engine::Sprite* validMoveHighlightSprite = nullptr;
    const engine::Sprite* lastPlacedHighlightSprite = nullptr;
    const engine::Sprite* markedForRemovalHighlightSprite = nullptr;
    int row = 0;
    int col = 0;
    engine::Color originalBackgroundColor = engine::Color::White();
    int boardDimension = 6;
    float highlightScaleFactor = 1.f;

    void Initialize(int row, int col);
    void OnClick();
    // Inline when the cell already shows what is asked: the board is shown whole after every
    // move, and most cells stay as they were.
    void ShowPiece(const engine::Sprite* sprite) {
        if (sprite && pieceLook == PieceLook::Shown && shownSprite == sprite) return;
        ApplyPiece(sprite);
    }
    void ClearPieceDisplay() {
        if (pieceLook == PieceLook::Cleared && ShowsOriginalBackground()) return;
        ApplyNoPiece();
    }
    void SetPieceMarked(bool marked, engine::Color markedColor);
    void HighlightBackground(HighlightType type);
    void ApplyHighlightScale();
    void RestoreBackgroundColor();
    // Inline: the match sets every cell's tappability several times per turn.
    void SetInteractable(bool interactable) {
        if (button) button->interactable = interactable;
    }
    void SetHighlightScaleFactor(float factor) { highlightScaleFactor = factor; }
    void SetBoardDimension(int dimension) { boardDimension = dimension; }
    // The skin's cell picture and colour (its alpha from the skin's cell opacity), or the
    // template's look for none. The colour is also the one restoring returns to, so a style
    // survives highlights.
    void ApplyCellStyle(const BoardSkinAsset* skin);
    void ApplyBoardSkin(const BoardSkinAsset* skin) { ApplyCellStyle(skin); }

    bool IsInteractable() const { return button && button->interactable; }
    // The overlay is shown, with this picture.
    bool IsHighlightShown() const;
    const engine::Sprite* ShownHighlightSprite() const;
    const engine::Sprite* ShownPieceSprite() const;

private:
    friend class BoardManager;
    const engine::Sprite* HighlightSpriteFor(HighlightType type) const;
    void HideOverlay();
    void ApplyPiece(const engine::Sprite* sprite);
    void ApplyNoPiece();
    void ShowOriginalBackground();
    bool ShowsOriginalBackground() const {
        return !background || (backgroundKnown && shownBackground == originalBackgroundColor);
    }

    // What this class last put on the stone's picture and the background. Only this class
    // changes them, so a call asking for the same look again writes nothing.
    enum class PieceLook : unsigned char { Unknown, Shown, Cleared };
    PieceLook pieceLook = PieceLook::Unknown;
    const engine::Sprite* shownSprite = nullptr;
    bool backgroundKnown = false;
    engine::Color shownBackground;

    engine::EventToken boardSubscription = 0;
    // The look the scene gave the background, which the default look returns to.
    bool templateRecorded = false;
    const engine::Sprite* templateBackgroundSprite = nullptr;
    engine::Color templateBackgroundColor = engine::Color::White();
};

}  // namespace game
