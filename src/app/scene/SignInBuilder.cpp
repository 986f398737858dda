/*
 * Builds the daily sign-in overlay: a coin balance, one tile for each day and a close button.
 * TileRect works out where each tile goes, and Build creates the tile's parts and appends them to
 * the SignInPanel's lists. Titles and amounts start empty and the balance at 0, so the real values
 * have to be filled in later. The UIManager receives only the overlay root, while the widgets go
 * to the SignInPanel.
 */
#include "app/scene/SignInBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "economy/SignInPanel.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::Rect;
using engine::ui::TextAnchor;

namespace {

constexpr Rect kPanel{60, 380, 960, 1160};
constexpr float kTileWidth = 200;
constexpr float kTileHeight = 270;
constexpr float kTileGap = 20;
constexpr float kFirstRowTop = 330;

// Tile i's rectangle in the panel: days 1-4 on the first row, 5-7 centred below.
Rect TileRect(int i) {
    // For i = 5 the row holds 3 tiles and the column is 1. The row is 3 * 200 + 2 * 20 = 640 wide,
    // so left is (960 - 640) / 2 = 160 and the tile lands at x 380, y 620. An index of 7 would run
    // past the panel's right edge.
    const int perRow = i < 4 ? 4 : 3;
    const int column = i < 4 ? i : i - 4;
    const float rowWidth = perRow * kTileWidth + (perRow - 1) * kTileGap;
    const float left = (kPanel.width - rowWidth) / 2;
    const float top = kFirstRowTop + (i < 4 ? 0 : kTileHeight + kTileGap);
    return {left + column * (kTileWidth + kTileGap), top, kTileWidth, kTileHeight};
}

}  // namespace

engine::SceneObject* SignInBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "SignInPanel", &root);
    engine::SceneObject* box =
        kit.Panel(content, "Panel", PanelLook::Parchment, kPanel)->GetSceneObject();
    UiKit::Label(box, "Title", "每日签到", {0, 50, kPanel.width, 100}, style::kHeadingSize,
                 style::kInk, TextAnchor::MiddleCenter, true);
    UiKit::Label(box, "Hint", "连续签到领金币，周六周日奖励翻倍", {0, 150, kPanel.width, 60},
                 style::kSmallSize, style::kMutedInk);
    kit.Image(box, "CoinIcon", names::kCoinIcon, {330, 220, 80, 80});
    engine::ui::Text* balance =
        UiKit::Label(box, "coinText", "0", {420, 220, 300, 80}, style::kHeadingSize - 10,
                     style::kLacquerRed, TextAnchor::MiddleLeft, true);

    // Hidden before the component is added, so SignInPanel joins an inactive object while its
    // lists are still empty.
    root->SetActive(false);
    panel = root->AddComponent<SignInPanel>();
    for (int i = 0; i < SignInPanel::kTileCount; ++i) {
        const Rect r = TileRect(i);
        // Object names count from 1 while the lists count from 0: dayButton1 is dayButtons[0]. The
        // button's own caption stays empty because separate labels carry the text.
        engine::ui::Button* tile =
            kit.Button(box, "dayButton" + std::to_string(i + 1), "", ButtonLook::Ivory, r);
        engine::SceneObject* t = tile->GetSceneObject();
        engine::ui::Text* title =
            UiKit::Label(t, "dayTitleText", "", {0, 20, r.width, 60}, style::kSmallSize,
                         style::kInk, TextAnchor::MiddleCenter, true);
        kit.Image(t, "CoinIcon", names::kCoinIcon, {(r.width - 90) / 2, 90, 90, 90});
        engine::ui::Text* amount =
            UiKit::Label(t, "dayCoinAmount", "", {0, 185, r.width, 60}, style::kBodySize,
                         style::kLacquerRed, TextAnchor::MiddleCenter, true);
        // Stamped over the coin once the day is claimed.
        engine::ui::Image* badge = kit.Image(t, "dayCheckedBadge", names::kSignedSeal,
                                             {(r.width - 130) / 2, 70, 130, 130});
        badge->GetSceneObject()->SetActive(false);
        // The four lists run in parallel, so each pass must append to all of them to keep one
        // index on one day.
        panel->dayButtons.push_back(tile);
        panel->dayTitleTexts.push_back(title);
        panel->dayCoinAmounts.push_back(amount);
        panel->dayCheckedBadges.push_back(badge->GetSceneObject());
    }
    // Clears the second row, which ends at 620 + 270 = 890.
    panel->closeButton = kit.Button(box, "signInCloseButton", "关闭", ButtonLook::Red,
                                    {(kPanel.width - 400) / 2, 950, 400, 130});
    panel->coinText = balance;
    ui.signInPanel = root;
    return root;
}

}  // namespace game::scene
