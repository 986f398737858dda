#include "app/scene/AdsBuilder.h"

#include "ads/AdAnalytics.h"
#include "ads/AdDataManager.h"
#include "ads/AdErrorHandler.h"
#include "ads/AdPlaybackOverlay.h"
#include "ads/AdResultConsumer.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "ads/MockAdService.h"
#include "app/scene/CanvasAspectFit.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::scene {

namespace {

// Above every screen, popup and dialog.
constexpr int kCoverSortingOrder = 1000;
constexpr engine::Color kCoverColor{0.02f, 0.02f, 0.03f, 1.f};

}  // namespace

AdsBuilder::AdSystem AdsBuilder::Build(engine::World& world) const {
    const ads::AdSlotManager* slots = ads::AdSlotManager::EnsureExists();

    // Built inactive so every reference is set before the components wake.
    engine::SceneObject* object = world.CreateObject("AdServiceManager");
    object->SetActive(false);
    auto* analytics = object->AddComponent<ads::AdAnalytics>();
    auto* errors = object->AddComponent<ads::AdErrorHandler>();
    auto* consumer = object->AddComponent<ads::AdResultConsumer>();
    auto* front = object->AddComponent<ads::AdServiceManager>();
    auto* service = object->AddComponent<ads::MockAdService>();
    auto* overlay = object->AddComponent<ads::AdPlaybackOverlay>();
    const ads::AdConfig* config = slots ? slots->GetConfig() : nullptr;
    consumer->analytics = analytics;
    front->adConfig = config;
    front->analytics = analytics;
    front->errorHandler = errors;
    front->resultConsumer = consumer;
    front->adService = service;
    service->adConfig = config;
    overlay->service = service;

    engine::SceneObject* canvasObject = world.CreateObject("AdPlaybackCanvas", object);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {style::kWidth, style::kHeight};
    canvas->sortingOrder = kCoverSortingOrder;
    canvasObject->AddComponent<CanvasAspectFit>();
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = UiKit::Overlay(canvasObject, "AdPlaybackPanel", &root);
    if (auto* veil = root->GetComponentInChildren<engine::ui::Image>()) veil->color = kCoverColor;
    kit.Image(content, "AdIcon", art::names::kLogo, {440, 440, 200, 200});
    UiKit::Label(content, "AdTitleText", "广告", {0, 640, style::kWidth, 180}, style::kTitleSize,
                 style::kGold, engine::ui::TextAnchor::MiddleCenter, true);
    overlay->slotNameText = UiKit::Label(content, "AdSlotNameText", "", {60, 860, 960, 100},
                                         style::kHeadingSize, style::kIvory);
    overlay->countdownText = UiKit::Label(content, "AdCountdownText", "", {0, 1000, style::kWidth, 120},
                                          style::kHeadingSize, style::kGold);
    overlay->cover = root;
    root->SetActive(false);

    world.CreateObject("AdDataManager")->AddComponent<ads::AdDataManager>();
    object->SetActive(true);
    return {front, service, overlay};
}

}  // namespace game::scene
