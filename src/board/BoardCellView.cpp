/*
 * Draws one board cell and turns presses of its button into OnCellClicked(row, col). Initialize
 * looks up the cell's parts and runs again on the same cell whenever its board is created anew.
 * ShowPiece and ClearPieceDisplay compare a request with the remembered look and reach ApplyPiece
 * or ApplyNoPiece only when something differs, so code that changes the stone or the background
 * must keep pieceLook, shownSprite, backgroundKnown and shownBackground in step. Highlights go on
 * a separate overlay image and leave the background colour alone.
 */
#include "board/BoardCellView.h"

#include "economy/BoardSkinAsset.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr float PIECE_SIZE = 120.f;
constexpr float MARKED_PIECE_SIZE = 100.f;

// Resets the scale as well, so that the size alone decides how large the stone appears.
void SetSizeAndScale(engine::ui::Image* image, float size) {
    engine::ui::RectTransform* rect = image->GetSceneObject()->Transform();
    rect->localScale = {1, 1, 1};
    rect->sizeDelta = {size, size};
}

}  // namespace

void BoardCellView::Initialize(int r, int c) {
    row = r;
    col = c;
    if (!button) button = GetComponent<engine::ui::Button>();
    if (!background) background = GetComponent<engine::ui::Image>();

    engine::SceneObject* pieceObject = Object().Find("PieceImage");
    pieceImage = pieceObject ? pieceObject->GetComponent<engine::ui::Image>() : nullptr;
    // Nothing is known about the picture just looked up, so the next ShowPiece or
    // ClearPieceDisplay has to write it in full.
    pieceLook = PieceLook::Unknown;
    if (!pieceImage) {
        engine::Log::Error(engine::Format(
            "[BoardCellView.Initialize] 格子({0},{1})缺少PieceImage或其Image组件", r, c));
    }

    engine::SceneObject* overlayObject = Object().Find("HighlightOverlay");
    highlightOverlay = overlayObject ? overlayObject->GetComponent<engine::ui::Image>() : nullptr;
    if (!highlightOverlay) {
        // An overlay object that merely lacks its Image is reused; a second child of the same name
        // would make the lookup by name ambiguous.
        if (!overlayObject) overlayObject = Object().CreateChild("HighlightOverlay");
        engine::ui::RectTransform* rect = overlayObject->Transform();
        // Anchors at opposite corners with a zero sizeDelta stretch the overlay over the whole
        // cell, whatever the cell's size.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
        highlightOverlay = overlayObject->AddComponent<engine::ui::Image>();
        // The overlay covers the cell, so it must not take the presses meant for the button.
        highlightOverlay->raycastTarget = false;
    }
    HideOverlay();
    // Overlay first, stone second: the highlight is drawn behind the stone.
    overlayObject->SetSiblingIndex(0);
    if (pieceObject) pieceObject->SetSiblingIndex(1);

    // Recorded once only: on a later run the background may already wear a skin, which must not
    // become the template.
    if (background && !templateRecorded) {
        templateRecorded = true;
        templateBackgroundSprite = background->sprite;
        templateBackgroundColor = background->color;
    }
    if (background) originalBackgroundColor = background->color;
    backgroundKnown = false;
    if (button) {
        // Without clearing, each further Initialize would add a handler and one press would raise
        // OnCellClicked several times.
        button->onClick.Clear();
        button->onClick.Subscribe([this] { OnClick(); });
    }
}

void BoardCellView::OnClick() { OnCellClicked.Raise(row, col); }

void BoardCellView::ApplyPiece(const engine::Sprite* sprite) {
    if (!sprite) {
        ApplyNoPiece();
        return;
    }
    if (!pieceImage) return;
    pieceImage->GetSceneObject()->SetActive(true);
    pieceImage->sprite = sprite;
    pieceImage->color = engine::Color::White();
    SetSizeAndScale(pieceImage, PIECE_SIZE);
    pieceLook = PieceLook::Shown;
    shownSprite = sprite;
}

// The background is restored even when the stone is already cleared, because ClearPieceDisplay
// also comes here when only the background differs.
void BoardCellView::ApplyNoPiece() {
    if (pieceImage && pieceLook != PieceLook::Cleared) {
        pieceImage->sprite = nullptr;
        pieceImage->GetSceneObject()->SetActive(false);
        pieceImage->color = engine::Color::White();
        pieceLook = PieceLook::Cleared;
    }
    ShowOriginalBackground();
}

void BoardCellView::SetPieceMarked(bool marked, engine::Color markedColor) {
    if (!pieceImage) return;
    // Size and tint no longer match what ShowPiece assumes. Unknown makes its next call write
    // everything again, even for the same sprite.
    pieceLook = PieceLook::Unknown;
    SetSizeAndScale(pieceImage, MARKED_PIECE_SIZE);
    pieceImage->color = marked ? markedColor : engine::Color::White();
}

const engine::Sprite* BoardCellView::HighlightSpriteFor(HighlightType type) const {
    switch (type) {
        case HighlightType::SelectedPiece:
            return selectedHighlightSprite;
        case HighlightType::ValidMove:
            return validMoveHighlightSprite;
        case HighlightType::LastPlaced:
            return lastPlacedHighlightSprite;
        case HighlightType::MarkedForRemoval:
            return markedForRemovalHighlightSprite;
        default:
            return nullptr;
    }
}

void BoardCellView::HighlightBackground(HighlightType type) {
    if (!highlightOverlay) return;
    if (type == HighlightType::None) {
        HideOverlay();
        return;
    }
    const engine::Sprite* sprite = HighlightSpriteFor(type);
    if (!sprite) return;  // no picture for this highlight: the overlay stays as it was
    highlightOverlay->sprite = sprite;
    // Worked out at each highlight, because the board dimension and the factor are set after
    // Initialize.
    ApplyHighlightScale();
    highlightOverlay->SetEnabled(true);
}

void BoardCellView::ApplyHighlightScale() {
    if (!highlightOverlay || boardDimension <= 0) return;
    // The factor is relative to a 6-cell board: 1.2 on 6x6 gives 1.2 * 6 / 6 = 1.2, and 3 on 8x8
    // gives 3 * 6 / 8 = 2.25.
    const float scale = highlightScaleFactor * 6.f / static_cast<float>(boardDimension);
    highlightOverlay->GetSceneObject()->Transform()->localScale = {scale, scale, 1};
}

void BoardCellView::RestoreBackgroundColor() {
    ShowOriginalBackground();
    HideOverlay();
}

void BoardCellView::ShowOriginalBackground() {
    // This also returns when there is no background, which is what makes the dereference below
    // valid.
    if (ShowsOriginalBackground()) return;
    background->color = originalBackgroundColor;
    backgroundKnown = true;
    shownBackground = originalBackgroundColor;
}

void BoardCellView::HideOverlay() {
    if (highlightOverlay) highlightOverlay->SetEnabled(false);
}

void BoardCellView::ApplyCellStyle(const BoardSkinAsset* skin) {
    if (!background) return;
    if (!skin) {
        background->sprite = templateRecorded ? templateBackgroundSprite : nullptr;
        originalBackgroundColor =
            templateRecorded ? templateBackgroundColor : engine::Color{1, 1, 1, 0};
    } else {
        background->sprite = skin->cellBackgroundSprite;
        const engine::Color& tint = skin->cellBackgroundColor;
        // The tint's own alpha is dropped: a tint alpha of 1 with a cellOpacity of 0.4 gives 0.4.
        originalBackgroundColor = {tint.r, tint.g, tint.b, skin->cellOpacity};
    }
    background->color = originalBackgroundColor;
    backgroundKnown = true;
    shownBackground = originalBackgroundColor;
}

bool BoardCellView::IsHighlightShown() const {
    return highlightOverlay && highlightOverlay->Enabled();
}

const engine::Sprite* BoardCellView::ShownHighlightSprite() const {
    // Hiding only disables the image and leaves its last sprite in place, so the sprite alone does
    // not tell whether a highlight is visible.
    return IsHighlightShown() ? highlightOverlay->sprite : nullptr;
}

const engine::Sprite* BoardCellView::ShownPieceSprite() const {
    if (!pieceImage || !pieceImage->GetSceneObject()->ActiveSelf()) return nullptr;
    return pieceImage->sprite;
}

}  // namespace game
