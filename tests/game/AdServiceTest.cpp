/*
 * Checks what a request for an ad promises: one answer, and a watch count and analytics that agree
 * with it. Each flow builds an AdTestScene, chooses the draw, asks through the front and advances
 * around the two seconds an ad lasts. The last test covers the stored form of the counters and
 * what happens when it can't be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdTestScene.h"
#include "engine/Prefs.h"

using namespace game::ads;

namespace {

struct RequestCase {
    const char* name;
    // Runs after Build because it reaches through the manager pointers that Build fills in.
    std::function<void(AdTestScene&)> arrange;  // after Build
    float draw;
    AdStatus status;
    bool completed;
    // Also tells the two kinds of failure apart: a refusal arrives at once, a playback failure
    // only when the ad ends.
    const char* message;
    int watchCount;                          // TodayWatchCount afterwards
    int requests, success, failed, skipped;  // the analytics afterwards
};

TEST(AdServiceFlow, EveryRequestIsAnsweredExactlyOnce) {
    const RequestCase cases[] = {
        {"success", nullptr, 0.5f, AdStatus::Success, true, "", 1, 1, 1, 0, 0},
        {"skipped at 0.85", nullptr, 0.85f, AdStatus::Skipped, false, "用户跳过广告", 0, 1, 0, 0,
         1},
        {"failed at 0.95", nullptr, 0.95f, AdStatus::Failed, false, "广告播放失败", 0, 1, 0, 1, 0},
        {"a rate of 0.95 turns 0.95 and up into skips",
         [](AdTestScene& s) { s.mock->successRate = 0.95f; }, 1.0f, AdStatus::Skipped, false,
         "用户跳过广告", 0, 1, 0, 0, 1},
        {"in cooldown fails at once", [](AdTestScene& s) { s.slots->MarkWatched("slot"); }, 0.5f,
         AdStatus::Failed, false, "广告不可用: Cooldown", 1, 1, 0, 1, 0},
        {"without a service fails at once", [](AdTestScene& s) { s.front->adService = nullptr; },
         0.5f, AdStatus::Failed, false, "AdService 未设置", 0, 0, 0, 0, 0},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestScene scene;
        scene.Build();
        if (c.arrange) c.arrange(scene);
        scene.draw = c.draw;
        auto& answers = scene.Request();
        // Stops just short of the 2 s end, so an ad that really plays must not have answered yet.
        scene.world.Advance(1.9);
        if (c.status == AdStatus::Failed && std::string(c.message) != "广告播放失败") {
            ASSERT_EQ(answers.size(), 1u);  // at once
        } else {
            EXPECT_TRUE(answers.empty());
        }
        scene.world.Advance(0.2);
        // Five idle seconds more, in which a second answer to the same request would show up.
        scene.world.Advance(5);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].Status, c.status);
        EXPECT_EQ(answers[0].Completed, c.completed);
        EXPECT_EQ(answers[0].ErrorMessage, c.message);
        // The cooldown case expects 1 because its setup marked a watch; the refused request adds
        // none.
        EXPECT_EQ(scene.slots->GetSlotState("slot")->TodayWatchCount, c.watchCount);
        const AdSlotStats* stats = scene.analytics->GetSlotStats("slot");
        // Without a service the request never reaches the analytics, so the slot has no entry at
        // all, not one full of zeros.
        if (c.requests == 0) {
            EXPECT_EQ(stats, nullptr);
            continue;
        }
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->TotalRequests, c.requests);
        EXPECT_EQ(stats->TotalSuccess, c.success);
        EXPECT_EQ(stats->TotalFailed, c.failed);
        EXPECT_EQ(stats->TotalSkipped, c.skipped);
    }
}

TEST(AdServiceFlow, ASecondRequestWhileAnAdPlaysFailsAtOnceAndEarnsNothing) {
    AdTestScene scene;
    scene.Build();
    int granted = 0;
    scene.consumer->OnAdResultReceived.Subscribe(
        [&](const std::string&, const AdResult& r) { granted += r.EarnsReward() ? 1 : 0; });
    // Each request gets its own list, held in a std::list, so this reference stays valid when the
    // second request adds another.
    auto& first = scene.Request();
    scene.world.Advance(1);
    auto& second = scene.Request();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Status, AdStatus::Failed);
    scene.world.Advance(2);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Status, AdStatus::Success);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(scene.slots->GetSlotState("slot")->TodayWatchCount, 1);
    // The request refused during playback isn't counted, unlike one refused for a cooldown, which
    // is counted as failed.
    EXPECT_EQ(scene.analytics->GetSlotStats("slot")->TotalRequests, 1);
}

// The order string records the watch count each listener sees. The reward comes first, at count 0;
// then the watch is stored, so the caller finds 1 and can trust the slot's state in its callback.
TEST(AdServiceFlow, TheRewardIsGrantedAndTheWatchRecordedBeforeTheCallerHears) {
    AdTestScene scene;
    scene.Build();
    std::string order;
    scene.consumer->OnAdResultReceived.Subscribe([&](const std::string&, const AdResult&) {
        order +=
            "reward(" + std::to_string(scene.slots->GetSlotState("slot")->TodayWatchCount) + ") ";
    });
    scene.front->RequestAd("slot", [&](const AdResult&) {
        order +=
            "caller(" + std::to_string(scene.slots->GetSlotState("slot")->TodayWatchCount) + ")";
    });
    scene.world.Advance(2.1);
    EXPECT_EQ(order, "reward(0) caller(1)");
}

TEST(AdServiceFlow, AnAdCutShortByItsServiceGoingAwayIsAnsweredAsCancelled) {
    AdTestScene scene;
    scene.Build();
    auto& answers = scene.Request();
    scene.world.Advance(0.5);
    // Switching the object off stops the ad midway. The front must still answer and be free again,
    // or the caller would wait forever.
    scene.mock->GetSceneObject()->SetActive(false);
    scene.world.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Status, AdStatus::Cancelled);
    EXPECT_FALSE(scene.front->IsAdPlaying());
    EXPECT_EQ(scene.slots->GetSlotState("slot")->TodayWatchCount, 0);
}

TEST(AdAnalytics, CountersAreStoredAsTheirRecordAndReadBack) {
    {
        AdTestScene scene;
        scene.Build();
        scene.draw = 0.95f;
        scene.Request();
        scene.world.Advance(2.1);
        // Compares the whole text, so renaming or reordering a member breaks the test: players'
        // stored counters depend on these names.
        EXPECT_EQ(scene.Stored("AdAnalytics"),
                  "{\"Stats\":[{\"SlotId\":\"slot\",\"TotalRequests\":1,\"TotalSuccess\":0,"
                  "\"TotalFailed\":1,\"TotalSkipped\":0,\"TotalCancelled\":0}]}");
        EXPECT_FLOAT_EQ(scene.analytics->GetSlotStats("slot")->SuccessRate(), 0.f);
    }
    // A cut-off text, a list that is an object, and a number that is a string: each must give
    // empty counters and a copy set aside.
    for (const char* damaged :
         {"[1,2", "{\"Stats\":{}}", "{\"Stats\":[{\"TotalRequests\":\"x\"}]}"}) {
        SCOPED_TRACE(damaged);
        AdTestScene scene;
        engine::Prefs::SetString("AdAnalytics", damaged);
        scene.Build();
        EXPECT_TRUE(scene.analytics->GetAllStats().empty());
        EXPECT_EQ(engine::Prefs::GetString("AdAnalytics.damaged.1"), damaged);
    }
}

}  // namespace
