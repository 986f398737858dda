/*
 * Assembles the advert part of the scene: a service object, a canvas beneath it with the offer
 * panel, reward panel and playback cover, and two buttons placed in screens that were built
 * elsewhere. Build creates the service components first, since the cover needs the service, and
 * links everything by raw pointer. The helper methods each make one piece and return its
 * controller for Build to collect in AdSystem. The service object stays inactive until all of this
 * is done, so new links belong before it is switched on.
 */
#include "app/scene/AdsBuilder.h"

#include "ads/AdAnalytics.h"
#include "ads/AdButtonController.h"
#include "ads/AdButtonOpener.h"
#include "ads/AdDataManager.h"
#include "ads/AdErrorHandler.h"
#include "ads/AdPanelController.h"
#include "ads/AdPlaybackOverlay.h"
#include "ads/AdResultConsumer.h"
#include "ads/AdRewardDisplay.h"
#include "ads/AdRewardManager.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "ads/AdStartupDiagnostics.h"
#include "ads/MockAdService.h"
#include "app/scene/CanvasAspectFit.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::scene {

namespace names = art::names;
using engine::ui::TextAnchor;

namespace {

// Above every screen, popup and dialog; the cover is the canvas's last child, above the panels.
constexpr int kAdCanvasSortingOrder = 1000;
constexpr engine::Color kCoverColor{0.02f, 0.02f, 0.03f, 1.f};
// Shared by the panel and its text boxes, which subtract a margin for both sides: the title starts
// at 40 and is 840 - 80 = 760 wide, so it ends at 800 with 40 left over.
constexpr float kPanelWidth = 840;
// Status colours of the menu's slot button, in the game's palette.
constexpr engine::Color kAvailable = engine::Color::Rgb(46, 120, 72);
constexpr engine::Color kWaiting = engine::Color::Rgb(112, 86, 62);
constexpr engine::Color kUnavailable = engine::Color::Rgb(168, 44, 30);

}  // namespace

// Either screen may be null; its entry in the result is then null as well, and the rest is still
// built.
AdsBuilder::AdSystem AdsBuilder::Build(engine::World& world, engine::SceneObject* mainMenu,
                                       engine::SceneObject* gameOver,
                                       PopupMessage* popupMessage) const {
    const ads::AdSlotManager* slots = ads::AdSlotManager::EnsureExists();
    // Without a slot manager the config is null, and that null is passed on to both the front and
    // the service.
    const ads::AdConfig* config = slots ? slots->GetConfig() : nullptr;

    // Built inactive so every reference is set before the components wake.
    engine::SceneObject* object = world.CreateObject("AdServiceManager");
    object->SetActive(false);
    auto* analytics = object->AddComponent<ads::AdAnalytics>();
    auto* errors = object->AddComponent<ads::AdErrorHandler>();
    auto* consumer = object->AddComponent<ads::AdResultConsumer>();
    auto* front = object->AddComponent<ads::AdServiceManager>();
    auto* service = object->AddComponent<ads::MockAdService>();
    auto* rewards = object->AddComponent<ads::AdRewardManager>();
    // One analytics and one consumer instance are shared: the front and the consumer report to the
    // same analytics, and the front and the rewards use the same consumer.
    consumer->analytics = analytics;
    front->adConfig = config;
    front->analytics = analytics;
    front->errorHandler = errors;
    front->resultConsumer = consumer;
    front->adService = service;
    service->adConfig = config;
    rewards->resultConsumer = consumer;
    rewards->popupMessage = popupMessage;

    // A child of the service object, so the canvas and its panels are held inactive with it while
    // they are being wired.
    engine::SceneObject* canvasObject = world.CreateObject("AdCanvas", object);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {style::kWidth, style::kHeight};
    canvas->sortingOrder = kAdCanvasSortingOrder;
    canvasObject->AddComponent<CanvasAspectFit>();

    AdSystem system;
    system.front = front;
    system.service = service;
    system.rewards = rewards;
    system.panel = BuildAdPanel(canvasObject);
    system.rewardDisplay = BuildRewardPanel(canvasObject);
    // Set here rather than with the other links because the display does not exist until its panel
    // is built.
    rewards->rewardDisplay = system.rewardDisplay;
    system.overlay = BuildCover(canvasObject, service);
    system.menuButton = BuildMenuButton(mainMenu);
    system.gameOverOpener = BuildGameOverOpener(gameOver);

    world.CreateObject("AdDataManager")->AddComponent<ads::AdDataManager>();
    // The components wake here, so every link above has to be in place. The diagnostics come after
    // it to look at the finished, active world.
    object->SetActive(true);
    ads::AdStartupDiagnostics::RunDiagnostics(world);
    return system;
}

ads::AdPanelController* AdsBuilder::BuildAdPanel(engine::SceneObject* canvas) const {
    // The controller stays on an object that is always active; its panel comes and goes.
    engine::SceneObject* holder = UiKit::Fill(canvas, "AdButtonPanel");
    engine::SceneObject* root = nullptr;
    // Two nodes come back: content is where children are placed, root is what the controller gets
    // to show and hide.
    engine::SceneObject* content = UiKit::Overlay(holder, "AdPanelRoot", &root);
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {120, 620, kPanelWidth, 680})
            ->GetSceneObject();
    auto* controller = holder->AddComponent<ads::AdPanelController>();
    controller->panelRoot = root;
    // Centred in the panel: (840 - 120) / 2 = 360. Only this image is placed; the two pictures
    // below are just handed to the controller.
    controller->rewardIcon = kit.Image(panel, "Icon", names::kCoinIcon, {360, 40, 120, 120});
    controller->coinIcon = kit.Picture(names::kCoinIcon);
    controller->otherIcon = kit.Picture(names::kLogo);
    controller->titleText =
        UiKit::Label(panel, "adPanelTitleText", "", {40, 180, kPanelWidth - 80, 90},
                     style::kHeadingSize, style::kInk, TextAnchor::MiddleCenter, true);
    controller->descriptionText =
        UiKit::Label(panel, "adPanelDescriptionText", "", {50, 280, kPanelWidth - 100, 170},
                     style::kBodySize, style::kMutedInk);
    // The two buttons fill the row evenly: 60 margin, 340 wide, 40 gap, 340 wide, 60 margin, 840
    // in all.
    controller->watchButton =
        kit.Button(panel, "adPanelWatchButton", "观看广告", ButtonLook::Gold, {60, 500, 340, 120});
    controller->closeButton =
        kit.Button(panel, "adPanelCloseButton", "关闭", ButtonLook::Ivory, {440, 500, 340, 120});
    return controller;
}

// Same split as the offer panel: the display component sits on the holder, so hiding rewardPanel
// leaves the component's own object active.
ads::AdRewardDisplay* AdsBuilder::BuildRewardPanel(engine::SceneObject* canvas) const {
    engine::SceneObject* holder = UiKit::Fill(canvas, "AdRewardDisplay");
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(holder, "AdRewardPanel", &root);
    engine::SceneObject* panel =
        kit.Panel(content, "Panel", PanelLook::Parchment, {170, 660, 740, 600})->GetSceneObject();
    auto* display = holder->AddComponent<ads::AdRewardDisplay>();
    display->rewardPanel = root;
    display->rewardIcon = kit.Image(panel, "adRewardIcon", names::kCoinIcon, {300, 40, 140, 140});
    display->rewardTitleText =
        UiKit::Label(panel, "adRewardTitleText", "", {30, 200, 680, 90}, style::kHeadingSize,
                     style::kInk, TextAnchor::MiddleCenter, true);
    display->rewardAmountText = UiKit::Label(panel, "adRewardAmountText", "", {30, 300, 680, 90},
                                             style::kHeadingSize, style::kLacquerRed);
    display->claimButton = kit.Button(panel, "adRewardClaimButton", "领取奖励", ButtonLook::Gold,
                                      {170, 440, 400, 120});
    // The kit creates the caption together with the button, so it has to be looked up among the
    // button's children.
    display->claimButtonText =
        display->claimButton->GetSceneObject()->GetComponentInChildren<engine::ui::Text>();
    display->coinIcon = kit.Picture(names::kCoinIcon);
    display->gemIcon = kit.Picture(names::kGemIcon);
    return display;
}

// The service must not be null. The overlay component goes on the service's object rather than on
// the cover, so it stays active while the cover is hidden.
ads::AdPlaybackOverlay* AdsBuilder::BuildCover(engine::SceneObject* canvas,
                                               ads::MockAdService* service) const {
    auto* overlay = service->GetSceneObject()->AddComponent<ads::AdPlaybackOverlay>();
    overlay->service = service;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvas, "AdPlaybackPanel", &root);
    // Runs before the icon is added, so the only images the search can meet are the overlay's own.
    // If there is none, the recolouring is skipped.
    if (auto* veil = root->GetComponentInChildren<engine::ui::Image>(true))
        veil->color = kCoverColor;
    kit.Image(content, "AdIcon", names::kLogo, {440, 440, 200, 200});
    UiKit::Label(content, "AdTitleText", "广告", {0, 660, style::kWidth, 180}, style::kTitleSize,
                 style::kGold, TextAnchor::MiddleCenter, true);
    overlay->slotNameText = UiKit::Label(content, "AdSlotNameText", "", {60, 860, 960, 100},
                                         style::kHeadingSize, style::kIvory);
    overlay->countdownText =
        UiKit::Label(content, "AdCountdownText", "", {0, 1000, style::kWidth, 120},
                     style::kHeadingSize, style::kGold);
    overlay->cover = root;
    // The cover starts hidden, and root is also what the overlay holds as its cover.
    root->SetActive(false);
    return overlay;
}

// Returns null when there is no menu or it has no "Content" child to hold the button.
ads::AdButtonController* AdsBuilder::BuildMenuButton(engine::SceneObject* mainMenu) const {
    engine::SceneObject* content = mainMenu ? mainMenu->Find("Content") : nullptr;
    if (!content) return nullptr;
    engine::ui::Button* button =
        kit.Button(content, "adRewardSlotButton", "", ButtonLook::Ivory, {220, 1770, 640, 110});
    engine::SceneObject* object = button->GetSceneObject();
    // Centred vertically in the button: 27 + 56 + 27 = 110.
    kit.Image(object, "Coin", names::kCoinIcon, {30, 27, 56, 56});
    auto* controller = object->AddComponent<ads::AdButtonController>();
    controller->adButton = button;
    // The same slot id as the game-over button, so both buttons refer to one slot.
    controller->adSlotId = kDoubleCoinsSlot;
    controller->availableColor = kAvailable;
    controller->cooldownColor = kWaiting;
    controller->disabledColor = kUnavailable;
    // The preview is aligned left from 100 and the status right up to 610, so the two texts grow
    // towards each other from opposite ends of the button.
    controller->rewardPreviewText =
        UiKit::Label(object, "adRewardPreviewText", "", {100, 0, 300, 110}, style::kBodySize,
                     style::kInk, TextAnchor::MiddleLeft, true);
    controller->statusText = UiKit::Label(object, "adRewardStatusText", "", {390, 0, 220, 110},
                                          style::kSmallSize, kAvailable, TextAnchor::MiddleRight);
    return controller;
}

// Returns null when there is no game-over screen or the path "Content/Panel" is not found in it.
ads::AdButtonOpener* AdsBuilder::BuildGameOverOpener(engine::SceneObject* gameOver) const {
    engine::SceneObject* panel = gameOver ? gameOver->Find("Content/Panel") : nullptr;
    if (!panel) return nullptr;
    engine::ui::Button* button = kit.Button(panel, "gameOverAdButton", "看广告", ButtonLook::Jade,
                                            {790, 700, 150, 80}, style::kSmallSize);
    engine::SceneObject* object = button->GetSceneObject();
    // Switched off while the opener is added, so that it wakes with its button, slot and status
    // text already set; switching it on again has to remain the last step.
    object->SetActive(false);
    auto* opener = object->AddComponent<ads::AdButtonOpener>();
    opener->button = button;
    opener->adSlotId = kDoubleCoinsSlot;
    // Belongs to the panel, not to the button, so it does not disappear with the button. It sits 5
    // below it (700 + 80 = 780) on the same centre line: 790 + 75 and 780 + 85 are both 865.
    opener->statusText = UiKit::Label(panel, "gameOverAdStatusText", "", {780, 785, 170, 50},
                                      style::kSmallSize, style::kMutedInk);
    object->SetActive(true);
    return opener;
}

}  // namespace game::scene
