/*
 * Assembles the whole scene in one pass: first the managers, then the canvas with its screens,
 * popups and ads, and last the game manager. The screen builders write their widgets into one
 * inactive UIManager, which is switched on once they are all in place. The order of the calls
 * matters, since later builders take objects made by earlier ones and what is built later lies
 * above. The result gathers pointers to the parts that the caller needs.
 */
#include "app/scene/GameScene.h"

#include "ads/AdSlotManager.h"
#include "app/scene/CanvasAspectFit.h"
#include "app/scene/ChatBuilder.h"
#include "app/scene/ComingSoonBuilder.h"
#include "app/scene/ConfirmDialogBuilder.h"
#include "app/scene/GameOverBuilder.h"
#include "app/scene/MainMenuBuilder.h"
#include "app/scene/ManagersBuilder.h"
#include "app/scene/MatchScreenBuilder.h"
#include "app/scene/PolicyOverlayBuilder.h"
#include "app/scene/PopupsBuilder.h"
#include "app/scene/ProfileBuilder.h"
#include "app/scene/ResumePromptBuilder.h"
#include "app/scene/SceneAssets.h"
#include "app/scene/SettingsBuilder.h"
#include "app/scene/SideSelectionBuilder.h"
#include "app/scene/SignInBuilder.h"
#include "app/scene/StartupPageBuilder.h"
#include "app/scene/TutorialBuilder.h"
#include "app/scene/UiKit.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "board/BoardManager.h"
#include "economy/ChatPanel.h"
#include "economy/SignInPanel.h"
#include "economy/StoreService.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "match/GameManager.h"
#include "ui/SimpleTutorialController.h"
#include "ui/UIManager.h"

namespace game::scene {

namespace {

// The layout numbers of the screens refer to this 1080x1920 reference. CanvasAspectFit looks for
// the Canvas on its own object, so the Canvas is added first.
engine::SceneObject* BuildCanvas(engine::World& world) {
    engine::SceneObject* object = world.CreateObject("Canvas");
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    object->AddComponent<CanvasAspectFit>();
    object->AddComponent<SimpleTutorialController>();
    return object;
}

}  // namespace

GameScene BuildGameScene(engine::World& world, const SceneOptions& options) {
    // The caller's assets are used if given, otherwise the shared set.
    const SceneAssets& assets = options.assets ? *options.assets : SceneAssets::Shared();
    const ManagersBuilder managers(world, assets.Art(), assets.Audio());
    // The ad slots are known before anything of the scene asks for them.
    ads::AdSlotManager::EnsureExists();
    GameScene scene;
    scene.settings = managers.BuildSettings();
    store::StoreService::AppendTick(world);
    scene.skins = managers.BuildSkinManager(assets.Skins());
    scene.audio = managers.BuildAudio();
    scene.stats = managers.BuildStatistics();
    scene.players = managers.BuildPlayers();
    scene.wallet = managers.BuildWallet();
    scene.board = managers.BuildBoardManager();
    scene.canvas = BuildCanvas(world);

    // The controller stays inactive while the screens hand it their widgets; it wires them when
    // it comes alive.
    engine::SceneObject* uiObject = world.CreateObject("UIManager");
    uiObject->SetActive(false);
    UIManager* ui = uiObject->AddComponent<UIManager>();
    const UiKit kit(assets.Art());
    engine::SceneObject* mainMenu = MainMenuBuilder(kit, *ui).Build(scene.canvas);
    // Kept as a named object, unlike most builders, because its content and board roots are needed
    // again further down.
    MatchScreenBuilder match(kit, *ui);
    match.Build(scene.canvas);
    ChatBuilder chat(kit, *ui, match.Content());
    chat.Build(scene.canvas);
    SettingsBuilder(kit, *ui).Build(scene.canvas);
    engine::SceneObject* gameOver = GameOverBuilder(kit, *ui).Build(scene.canvas);
    SideSelectionBuilder(kit, *ui).Build(scene.canvas);
    PolicyOverlayBuilder(kit, *ui).Build(scene.canvas);
    TutorialBuilder(kit, *ui).Build(scene.canvas);
    SignInBuilder signIn(kit, *ui);
    signIn.Build(scene.canvas);
    ComingSoonBuilder(kit, *ui).Build(scene.canvas);
    StartupPageBuilder(kit, *ui).Build(scene.canvas);
    // Takes the startup page from UIManager, so it must follow StartupPageBuilder.
    scene.resumePrompt = ResumePromptBuilder(kit).Build(scene.canvas, ui->startupPage);
    // Above every screen.
    ConfirmDialogBuilder(kit, *ui).Build(scene.canvas);
    const PopupsBuilder popups(kit);
    scene.rewardPopup = popups.BuildRewardPopup(scene.canvas);
    scene.popupMessage = popups.BuildPopupMessage(scene.canvas);
    scene.signIn = signIn.Panel();
    // The popups are built after the sign-in and chat panels in order to lie above them, so they
    // can only be handed over now.
    scene.signIn->rewardPopup = scene.rewardPopup;
    scene.chat = chat.Panel();
    scene.chat->popupMessage = scene.popupMessage;
    // Needs the popup message, which is why the profile is not built along with the other screens.
    ProfileBuilder(kit, *ui, scene.popupMessage).Build(scene.canvas);
    scene.notice = popups.BuildNoticeBanner(scene.canvas);
    // The menu and game-over roots receive ad widgets of their own, so both must exist by now.
    scene.ads = AdsBuilder(kit).Build(world, mainMenu, gameOver, scene.popupMessage);

    // The board manager gets both grids before the game manager is created.
    scene.board->board6x6RootGmo = match.BoardRoots().board6x6;
    scene.board->board8x8RootGmo = match.BoardRoots().board8x8;
    scene.game = managers.BuildGameManager();

    // Waking the controller any earlier would let it wire widgets that are not yet set.
    uiObject->SetActive(true);
    // The start button also starts the match (after the controller's own handler).
    if (ui->ingameStartButton) {
        // Subscribed after the activation above, which puts it behind the controller's handler.
        // The game manager is looked up at the moment of the click, and nothing happens if there
        // is none.
        ui->ingameStartButton->onClick.Subscribe([] {
            if (GameManager* game = GameManager::Instance()) game->StartGame();
        });
    }
    scene.ui = ui;
    // Read back from UIManager, where the builders left these two.
    scene.startupPage = ui->startupPage;
    scene.comingSoon = ui->comingSoonPanel;
    return scene;
}

}  // namespace game::scene
