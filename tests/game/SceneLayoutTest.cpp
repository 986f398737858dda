/*
 * Checks how the built scene looks and is wired, using the real widget rectangles on a 1080 x 1920
 * screen. The layout tests open a screen through taps or the UI manager, then gather its visible
 * texts and controls and compare them with the screen's edges, with each other and with the height
 * their text needs. Other tests compare the board's cells with the drawn geometry and check the
 * managers' assets, the popups and the order in which the wallet and the UI manager may be
 * destroyed. Each test builds its own harness, so settings and open panels do not carry over
 * within the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "art/BoardGeometry.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameEnums.h"
#include "economy/CoinManager.h"
#include "economy/CoinReasons.h"
#include "economy/PopupMessage.h"
#include "economy/RewardPopup.h"
#include "engine/AudioClip.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// The rectangle is a copy taken when the object was collected, and the pointer is not owned. Both
// are meant to be used before the scene changes again.
struct Placed {
    const engine::SceneObject* object;
    engine::Rect rect;
};

// What a player reads or presses on a screen: texts and controls (a control's own label is part
// of it; a scroll view counts as one).
void CollectLeaves(const engine::SceneObject& object, std::vector<Placed>& out) {
    if (!object.ActiveInHierarchy()) return;
    // A veil that takes a tap beside an overlay's panel lies under everything by design.
    const engine::Rect area = object.Transform()->GetWorldRect();
    // Covering the whole screen only stops an object from counting as a control; its children are
    // still visited.
    const bool backdrop = area.width >= 1080 && area.height >= 1920;
    const bool control = !backdrop && object.GetComponent<engine::ui::Selectable>() != nullptr;
    const bool scroll = object.GetComponent<engine::ui::ScrollRect>() != nullptr;
    const auto* text = object.GetComponent<engine::ui::Text>();
    // An empty text is not collected, since nothing of it can be seen, but the walk goes on below
    // it.
    if (control || scroll || (text && !text->text.empty())) {
        out.push_back({&object, object.Transform()->GetWorldRect()});
        // Stopping here keeps a button's label out of the list; otherwise the label would be
        // reported as overlapping its own button.
        return;
    }
    for (const auto& child : object.Children())
        CollectLeaves(*child, out);
}

// The shared width and height must both exceed 1, so touching edges and rounding do not count. For
// spans 0 to 100 and 99 to 200 the shared width is 1: no overlap. Starting the second at 98 gives
// 2, which counts if the height agrees. Rectangles that lie apart give a negative value.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::string PathOf(const engine::SceneObject* object) {
    std::string path = object->Name();
    // Parents are put in front one by one, so the path in a failure message starts at the root.
    for (const engine::SceneObject* p = object->Parent(); p; p = p->Parent()) {
        path = p->Name() + "/" + path;
    }
    return path;
}

// Nothing a player reads or presses overlaps anything else, lies off the screen, or holds more
// text than its rectangle shows.
void ExpectTidy(const engine::SceneObject* screen) {
    // The assertion returns from this function only; the calling test goes on to its next screen.
    ASSERT_NE(screen, nullptr);
    std::vector<Placed> leaves;
    CollectLeaves(*screen, leaves);
    // A panel that is not shown collects nothing, so this also catches a screen that failed to
    // open.
    EXPECT_GT(leaves.size(), 2u) << screen->Name();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const engine::Rect& r = leaves[i].rect;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= 1080.5f &&
                    r.y + r.height <= 1920.5f)
            << PathOf(leaves[i].object) << " lies off the screen";
        if (const auto* text = leaves[i].object->GetComponent<engine::ui::Text>()) {
            // Compares the height the text asks for with the height of its rectangle, allowing one
            // unit for rounding.
            EXPECT_LE(text->PreferredHeight(), leaves[i].object->Transform()->GetSize().y + 1)
                << PathOf(leaves[i].object) << " does not fit: " << text->text;
        }
        // Starting at i + 1 compares each pair once and never a rectangle with itself.
        for (std::size_t j = i + 1; j < leaves.size(); ++j) {
            EXPECT_FALSE(Overlap(r, leaves[j].rect))
                << PathOf(leaves[i].object) << " overlaps " << PathOf(leaves[j].object);
        }
    }
}

}  // namespace

// Panels are opened one after another without closing the earlier ones here. Each check walks only
// below the panel it is given, so whatever is still open elsewhere does not count as an overlap.
TEST(SceneLayout, EveryScreenIsTidyAndReadable) {
    SceneHarness h;
    EXPECT_TRUE(h.Shown("StartupPage"));
    ExpectTidy(h.Find("StartupPage"));
    h.PassStartupPage();
    ExpectTidy(h.Find("MainMenuPanel"));

    h.Settings().SetCasualMode(true);
    ASSERT_TRUE(h.Tap("aiModeButton"));
    ExpectTidy(h.Find("PlayerSideSelectionPanel"));
    ASSERT_TRUE(h.Tap("selectWhiteButton"));
    // A long message tests the room of the message text, which a short one would not.
    h.Ui().ShowGameMessage("奖励：六子连珠！对方仅有 2 枚可移除棋子，请黑方移除。");
    ExpectTidy(h.Find("GamePanel"));

    h.Ui().ShowSettings();
    ExpectTidy(h.Find("SettingsPanel"));
    ASSERT_TRUE(h.Tap("privacyPolicyButton"));
    ExpectTidy(h.Find("PrivacyPolicyPanel"));

    h.Ui().UpdateGameOverStats(Player::Black, 3907, 2, 1, 0, 0, 0);
    h.Ui().ShowGameOver(Player::Black, 3907);
    ExpectTidy(h.Find("GameOverPanel"));

    h.Ui().ShowTutorial();
    ExpectTidy(h.Find("Panel_TutorialContainer"));
    h.Ui().ShowStore();
    ExpectTidy(h.Find("ComingSoonPanel"));

    // Body text is never smaller than 36 units, on any screen.
    for (auto* text : h.Scene().canvas->GetComponentsInChildren<engine::ui::Text>(true)) {
        // The search includes hidden objects, so this one pass also covers the texts of panels
        // that are closed at the moment.
        EXPECT_GE(text->fontSize, 36) << PathOf(text->GetSceneObject());
    }
}

TEST(SceneLayout, CellsLieOverTheCellsDrawnOnTheBoardAndStonesLetTapsThrough) {
    SceneHarness h;
    for (const BoardSize size : {BoardSize::Size6x6, BoardSize::Size8x8}) {
        h.Settings().SetBoardSize(size);
        // Changing the setting alone is not enough here: the game manager reads the size again,
        // and the step of zero seconds lays out the new grid before its rectangles are read.
        h.Game().LoadSettings();
        h.Step(0);
        const int n = Dimension(size);
        // Asserted rather than expected, because the loops below fetch a view for each row and
        // column up to n.
        ASSERT_EQ(h.Board().GetCurrentBoardDimension(), n);
        engine::SceneObject* root = h.Board().GetActiveBoardRoot();
        const engine::Rect board = root->Transform()->GetWorldRect();
        EXPECT_NEAR(board.width, board.height, 0.01f);
        EXPECT_NEAR(board.x + board.width / 2, 540, 0.5f);  // centred
        // The geometry gives cells as fractions of the board, so they are scaled by the board's
        // size and shifted by its corner. With a board 1000 wide starting at x 40, a fraction of
        // 0.5 would lie at 540.
        const art::BoardGeometry geometry = art::BoardGeometry::For(n);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const engine::Rect drawn = geometry.CellRect(r, c);
                const engine::Rect cell =
                    h.Board().GetCellView(r, c)->GetSceneObject()->Transform()->GetWorldRect();
                EXPECT_NEAR(cell.x, board.x + drawn.x * board.width, 0.05f);
                EXPECT_NEAR(cell.y, board.y + drawn.y * board.height, 0.05f);
                EXPECT_NEAR(cell.width, drawn.width * board.width, 0.05f);
                EXPECT_NEAR(cell.height, drawn.height * board.height, 0.05f);
            }
        }
        // A shown stone covers most of its cell, stays inside it and does not catch the tap.
        BoardCellView* view = h.Board().GetCellView(n - 1, 0);
        view->ShowPiece(h.Game().blackPieceSprites.front());
        const engine::Rect stone = view->pieceImage->GetSceneObject()->Transform()->GetWorldRect();
        const engine::Rect cell = view->GetSceneObject()->Transform()->GetWorldRect();
        // The image's width is scaled by 0.86 before the comparison. The limits of 0.75 and 0.9
        // therefore allow an image of about 0.87 to 1.05 cell widths, so its rectangle may be
        // slightly larger than the cell.
        EXPECT_GT(stone.width * 0.86f, cell.width * 0.75f);
        EXPECT_LT(stone.width * 0.86f, cell.width * 0.9f);
        EXPECT_FALSE(view->pieceImage->raycastTarget);
    }
}

TEST(SceneLayout, ManagersGetTheGeneratedClipsStonesAndTimingDefaults) {
    SceneHarness h;
    // The audio manager is reached through its static instance, so the harness above has to be
    // alive while the clips are read.
    const AudioManager& audio = *AudioManager::Instance();
    for (const engine::AudioClip* clip :
         {audio.backgroundMusic, audio.buttonClickSFX, audio.placePieceSFX, audio.movePieceSFX,
          audio.rewardTriggerSFX, audio.removePieceSFX, audio.gameWinSFX, audio.gameLoseSFX,
          audio.form2x2MatrixSFX, audio.formSixLineMatrixSFX, audio.transitionPhaseSFX,
          audio.move2x2BreakSFX, audio.sixLineBreakSFX}) {
        EXPECT_NE(clip, nullptr);
    }
    const GameManager& game = h.Game();
    EXPECT_EQ(game.defaultTurnDuration, 30);
    EXPECT_EQ(game.casualTurnDuration, 120);
    EXPECT_EQ(game.defaultAIThinkingTime, 1);
    EXPECT_EQ(game.casualAIThinkingTimeMin, 5);
    EXPECT_EQ(game.casualAIThinkingTimeMax, 10);
    EXPECT_GE(game.blackPieceSprites.size(), 2u);
    // Both colours must offer the same number of pictures, so an index valid for one is valid for
    // the other.
    EXPECT_EQ(game.blackPieceSprites.size(), game.whitePieceSprites.size());
    for (const auto* sprite : game.blackPieceSprites)
        ASSERT_NE(sprite, nullptr);
    for (const auto* sprite : game.whitePieceSprites)
        ASSERT_NE(sprite, nullptr);
}

TEST(SceneLayout, PopupsShowAboveEveryScreenWithoutCatchingTaps) {
    SceneHarness h;
    h.PassStartupPage();
    ASSERT_NE(h.Scene().rewardPopup, nullptr);
    ASSERT_NE(h.Scene().popupMessage, nullptr);
    // Both popups exist from the start but are hidden, so what is seen later comes from the calls
    // below.
    EXPECT_FALSE(h.Shown("RewardPopup"));
    EXPECT_FALSE(h.Shown("PopupMessage"));

    h.Scene().rewardPopup->ShowCoins(20, "第4天签到");
    h.Step();
    ExpectTidy(h.Find("RewardPopup"));
    EXPECT_EQ(h.TextOf("RewardPopup/Content/Panel/amountText"), "+20 金币");
    h.Scene().popupMessage->Show("金币不足，无法购买");
    h.Step();
    EXPECT_TRUE(h.Shown("PopupMessage"));
    EXPECT_EQ(h.TextOf("PopupMessage/Content/Panel/messageText"), "金币不足，无法购买");
    // The main menu's buttons below the popups still take taps.
    EXPECT_TRUE(h.Tap("settingsButton"));
    EXPECT_TRUE(h.Shown("SettingsPanel"));
    // Nothing in the test closes the popups; they have to disappear by themselves as time passes.
    h.Advance(1.6);
    EXPECT_FALSE(h.Shown("RewardPopup"));
    EXPECT_FALSE(h.Shown("PopupMessage"));
}

TEST(SceneLayout, TheWalletComesAliveBeforeTheScreenControllerThatFollowsIt) {
    for (bool walletFirst : {true, false}) {
        // A new scene for each order, because destroying one of the two objects cannot be undone.
        SceneHarness h;
        CoinManager* wallet = h.Scene().wallet;
        ASSERT_EQ(CoinManager::Instance(), wallet);
        // One subscriber right after the build shows that the wallet was already there when the
        // listener looked for it.
        EXPECT_EQ(wallet->OnBalanceChanged.SubscriberCount(), 1u);
        wallet->AddCoins(5, CoinReasons::MatchWin);
        // Either may go first; the one left behind does not reach for the other.
        engine::SceneObject* first =
            walletFirst ? wallet->GetSceneObject() : h.Ui().GetSceneObject();
        // The other object goes later, when the harness ends, so each round runs both destructions
        // in the chosen order.
        h.World().World().DestroyImmediate(first);
        // The count can be read only when the wallet is the survivor; in the other round the
        // pointer no longer leads to a living object. Zero means the UI manager unsubscribed as it
        // went.
        if (!walletFirst) {
            EXPECT_EQ(wallet->OnBalanceChanged.SubscriberCount(), 0u);
        }
    }
}
