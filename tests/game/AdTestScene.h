#pragma once

#include <list>
#include <string>
#include <vector>

#include "ads/AdAnalytics.h"
#include "ads/AdConfig.h"
#include "ads/AdResult.h"
#include "ads/AdResultConsumer.h"
#include "ads/AdServiceManager.h"
#include "ads/AdSlotManager.h"
#include "ads/MockAdService.h"
#include "engine/Calendar.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "support/TestWorld.h"

// The ad system wired as the scene wires it, on a test world: one slot "slot" (limits and
// cooldown set per test), the slot manager, the front, analytics, the result consumer and the
// simulated service with a chosen draw.
struct AdTestScene {
    TestWorld world;
    game::ads::AdConfig config;
    game::ads::AdSlotManager* slots = nullptr;
    game::ads::AdServiceManager* front = nullptr;
    game::ads::AdAnalytics* analytics = nullptr;
    game::ads::AdResultConsumer* consumer = nullptr;
    game::ads::MockAdService* mock = nullptr;
    float draw = 0.5f;

    explicit AdTestScene(game::ads::AdSlotConfig slot = DefaultSlot(),
                         const TestWorld::Options& options = {})
        : world(options) {
        config.adSlots.push_back(std::move(slot));
        config.RebuildLookup();
    }

    static game::ads::AdSlotConfig DefaultSlot() {
        return game::ads::AdSlotConfig("slot", game::ads::AdType::RewardedVideo, 0, -1, -1, true);
    }

    // Builds the managers (after the test has put what it wants in the store).
    void Build(bool withService = true) {
        slots =
            world.World().CreateObject("AdSlotManager")->AddComponent<game::ads::AdSlotManager>();
        slots->SetConfig(&config);
        engine::SceneObject* object = world.World().CreateObject("AdServiceManager");
        analytics = object->AddComponent<game::ads::AdAnalytics>();
        consumer = object->AddComponent<game::ads::AdResultConsumer>();
        consumer->analytics = analytics;
        front = object->AddComponent<game::ads::AdServiceManager>();
        front->adConfig = &config;
        front->analytics = analytics;
        front->resultConsumer = consumer;
        if (withService) {
            mock = world.World()
                       .CreateObject("MockAdService")
                       ->AddComponent<game::ads::MockAdService>();
            mock->adConfig = &config;
            mock->drawSource = [this] { return draw; };
            front->adService = mock;
        }
    }

    // Requests an ad and collects every answer.
    std::vector<game::ads::AdResult>& Request(const std::string& slotId = "slot") {
        answers.emplace_back();
        auto& list = answers.back();
        front->RequestAd(slotId, [&list](const game::ads::AdResult& r) { list.push_back(r); });
        return list;
    }

    std::string Stored(const std::string& key) { return engine::Prefs::GetString(key, "<none>"); }

    std::list<std::vector<game::ads::AdResult>> answers{};
};
