/*
 * Lays out the match screen from top to bottom and fills the `ui` fields through which the running
 * match updates it. Build creates the top row, the opponent's card, the board area with its grids,
 * the text lines, the own card and the bottom row. It also keeps the content object and the grid
 * roots in the builder, so BoardRoots() and Content() give useful results only after Build has
 * run. Texts such as the clock and the stone counts are starting values.
 */
#include "app/scene/MatchScreenBuilder.h"

#include "app/scene/PlayerCardBuilder.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace names = art::names;
using engine::ui::TextAnchor;

namespace {

constexpr float kCardHeight = 190;
// The vertical positions depend on each other. The upper card runs from 150 to 340, the board from
// 355 to 1335, the text block from 1345 to 1495, the lower card from 1505 to 1695, and the bottom
// buttons start at 1715. A taller card or board means moving what lies below it.
constexpr float kBoardTop = 355;
constexpr float kMessageTop = 1345;
constexpr float kMessageHeight = 150;

}  // namespace

engine::SceneObject* MatchScreenBuilder::Build(engine::SceneObject* canvas) {
    engine::SceneObject* root = nullptr;
    // This assigns the member that Content() returns; the helpers' parameter of the same name
    // hides it there.
    content = kit.Screen(canvas, "GamePanel", &root);
    const float cardWidth = style::kWidth - 2 * style::kMargin;
    BuildTopBar(content);

    // The computer (or the second player) across the board, the device's player below it.
    const PlayerCardBuilder cards(kit);
    ui.whitePlayerCard = cards.Build(content, "WhitePlayerCard", Player::White,
                                     {style::kMargin, 150, cardWidth, kCardHeight});

    const float boardX = (style::kWidth - kBoardSide) / 2;
    engine::SceneObject* area =
        UiKit::Box(content, "BoardArea", {boardX, kBoardTop, kBoardSide, kBoardSide});
    // The area and the grids get the same side length, so the grids are built for exactly the box
    // that holds them.
    roots = BoardGridBuilder(kit).Build(area, kBoardSide);

    // Right under the board the phase and the side to act on the left, the stone counts on the
    // right; the match's messages (up to two lines) below.
    const float half = cardWidth / 2;
    // The left text ends 10 before the middle of the card width and the right one starts at the
    // middle, so the two cannot meet.
    ui.turnStatusText = UiKit::Label(content, "turnStatusText", "",
                                     {style::kMargin + 10, kMessageTop, half - 20, 46},
                                     style::kSmallSize, style::kInk, TextAnchor::MiddleLeft, true);
    ui.pieceCountText = UiKit::Label(content, "pieceCountText", "黑棋: 0枚 | 白棋: 0枚",
                                     {style::kMargin + half, kMessageTop, half - 10, 46},
                                     style::kSmallSize, style::kMutedInk, TextAnchor::MiddleRight);
    ui.gameMessageText =
        UiKit::Label(content, "gameMessageText", "",
                     {style::kMargin + 20, kMessageTop + 50, cardWidth - 40, kMessageHeight - 50},
                     style::kBodySize - 2, style::kInk, TextAnchor::MiddleCenter, true);

    ui.blackPlayerCard =
        cards.Build(content, "BlackPlayerCard", Player::Black,
                    {style::kMargin, kMessageTop + kMessageHeight + 10, cardWidth, kCardHeight});
    BuildBottom(content);
    ui.gamePanel = root;
    return root;
}

void MatchScreenBuilder::BuildTopBar(engine::SceneObject* content) {
    ui.backButton = kit.Button(content, "backButton", "返回", ButtonLook::Ivory,
                               {style::kMargin, 30, 200, 100}, 44);
    ui.gameModeText =
        UiKit::Label(content, "gameModeText", "对战AI", {410, 30, 260, 100},
                     style::kHeadingSize - 8, style::kInk, TextAnchor::MiddleCenter, true);
    engine::ui::Image* tag =
        kit.Sliced(content, "casualModeTag", names::kCasualTag, {690, 50, 120, 60});
    ui.casualModeTag = tag->GetSceneObject();
    // The text is a child of the tag, so hiding the tag object hides it too.
    ui.casualModeTagText =
        UiKit::Label(ui.casualModeTag, "casualModeTagText", "休闲", {0, 0, 120, 60},
                     style::kSmallSize, style::kIvory, TextAnchor::MiddleCenter, true);
    ui.totalGameTimeText =
        UiKit::Label(content, "totalGameTimeText", "00分00秒", {820, 30, 230, 100},
                     style::kBodySize, style::kInk, TextAnchor::MiddleRight, true);
}

void MatchScreenBuilder::BuildBottom(engine::SceneObject* content) {
    const float top = 1715;
    const float height = 130;
    ui.messageButton = kit.Button(content, "messageButton", "快捷语", ButtonLook::Ivory,
                                  {style::kMargin, top, 240, height}, 44);
    ui.ingameStartButton = kit.Button(content, "ingameStartButton", "开始游戏", ButtonLook::Gold,
                                      {330, top, 420, height});
    // Start and resign share one rectangle, x 330 to 750, so they are meant to be shown one at a
    // time. Both are left as created here; choosing between them is up to the user of the `ui`
    // fields.
    ui.resignButton =
        kit.Button(content, "resignButton", "认输", ButtonLook::Red, {330, top, 420, height});
    ui.emojiButton = kit.Button(content, "emojiButton", "表情", ButtonLook::Ivory,
                                {style::kWidth - style::kMargin - 240, top, 240, height}, 44);
}

}  // namespace game::scene
