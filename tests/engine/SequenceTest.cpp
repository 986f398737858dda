/*
 * Drives coroutine sequences owned by a component and checks when they resume, end and stop.
 * Runner's coroutines append numbers to a shared log at each stage, so the log's contents and
 * order show which waits ended and which code was not reached. StartSequence runs a sequence up to
 * its first wait; from there World::Step and World::Advance move it on, and the returned handle is
 * used to query or stop it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<int> log;
    SequenceHandle other;

    Sequence Counter(double wait) {
        log.push_back(1);
        co_await WaitSeconds(wait);
        log.push_back(2);
        co_await WaitSeconds(wait);
        log.push_back(3);
    }

    Sequence Realtime(double wait) {
        co_await WaitRealtime(wait);
        log.push_back(10);
    }

    // Logs the frame number, then 100 plus the frame number at the end of the frame: 1 and 101
    // mean that both waits ended in frame 1.
    Sequence Frames() {
        co_await NextFrame();
        log.push_back(static_cast<int>(Time::frameCount));
        co_await EndOfFrame();
        log.push_back(100 + static_cast<int>(Time::frameCount));
    }

    Sequence StopsOther() {
        co_await NextFrame();
        StopSequence(other);
        log.push_back(20);
    }

    // Takes a pointer because the handle exists only once StartSequence returns. It is read after
    // the first wait, when the caller has assigned it, and must still be alive then.
    Sequence StopsSelf(SequenceHandle* self) {
        co_await NextFrame();
        StopSequence(*self);
        log.push_back(30);  // runs on to the next wait
        co_await NextFrame();
        log.push_back(31);
    }

    Sequence Parent() {
        SequenceHandle child = StartSequence(Counter(1.0));
        co_await WaitFor(child);
        log.push_back(40);
    }
};

struct SequenceTest : ::testing::Test {
    World world;
    Runner* runner = world.CreateObject("r")->AddComponent<Runner>();
};

TEST_F(SequenceTest, RunsSynchronouslyToFirstWaitThenOnGameTime) {
    SequenceHandle h = runner->StartSequence(runner->Counter(1.5));
    EXPECT_EQ(runner->log, std::vector<int>{1});
    EXPECT_TRUE(h.IsRunning());
    world.Step(1.0f);
    EXPECT_EQ(runner->log, std::vector<int>{1});
    // 1.0 + 0.5 reaches 1.5 exactly, as these values have no rounding error in binary, so the wait
    // ends on this step.
    world.Step(0.5f);
    EXPECT_EQ(runner->log, (std::vector<int>{1, 2}));
    world.Advance(1.5, 0.25f);
    EXPECT_EQ(runner->log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(h.IsRunning());
}

// What a headless run may skip to: the earliest timed wait, or the next frame when a sequence
// waits for a frame, a condition or another sequence.
TEST_F(SequenceTest, SecondsUntilNextWakeIsTheEarliestWait) {
    world.Step(0.f);
    EXPECT_FALSE(world.SecondsUntilNextWake());
    runner->StartSequence(runner->Counter(1.5));
    runner->StartSequence(runner->Realtime(4.0));
    EXPECT_DOUBLE_EQ(*world.SecondsUntilNextWake(), 1.5);
    world.Step(1.f);
    EXPECT_NEAR(*world.SecondsUntilNextWake(), 0.5, 1e-6);
    world.Step(0.5f);  // the counter resumes and waits again
    // The counter has a new 1.5 to wait and the real-time sequence 4.0 - 1.5 = 2.5, so the smaller
    // is reported.
    EXPECT_NEAR(*world.SecondsUntilNextWake(), 1.5, 1e-6);
    runner->StartSequence(runner->Frames());
    EXPECT_EQ(*world.SecondsUntilNextWake(), 0.0);
}

TEST_F(SequenceTest, GameTimeAndRealTimeDiffer) {
    Time::timeScale = 0;
    runner->StartSequence(runner->Counter(1.0));
    runner->StartSequence(runner->Realtime(1.0));
    // At scale 0 these two seconds add nothing to game time but count in full for the real-time
    // wait.
    world.Step(2.0f);
    EXPECT_EQ(runner->log, (std::vector<int>{1, 10}));  // the game-time wait never ends
}

TEST_F(SequenceTest, FrameAndEndOfFrameWaits) {
    runner->StartSequence(runner->Frames());
    world.Step(0.f);
    EXPECT_EQ(runner->log, (std::vector<int>{1, 101}));
}

TEST_F(SequenceTest, StoppedHandleNeverResumes) {
    SequenceHandle h = runner->StartSequence(runner->Counter(1.0));
    Component::StopSequence(h);
    Component::StopSequence(h);  // a second stop is harmless
    world.Advance(5.0);
    EXPECT_EQ(runner->log, std::vector<int>{1});
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, DisablingTheOwnerStopsItsSequences) {
    SequenceHandle h = runner->StartSequence(runner->Counter(1.0));
    runner->Object().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->Object().SetActive(true);
    world.Advance(3.0);
    EXPECT_EQ(runner->log, std::vector<int>{1});
}

TEST_F(SequenceTest, SequencesStopOthersAndThemselves) {
    runner->other = runner->StartSequence(runner->Counter(1.0));
    runner->StartSequence(runner->StopsOther());
    SequenceHandle self;
    self = runner->StartSequence(runner->StopsSelf(&self));
    world.Advance(3.0);
    // 20 before 30 follows the start order; 2 is missing because Counter was stopped during its
    // first wait.
    EXPECT_EQ(runner->log, (std::vector<int>{1, 20, 30}));
    EXPECT_EQ(world.RunningSequenceCount(), 0);
}

// Finished sequences leave their records (and frames) for new ones: a handle of a finished
// sequence must stay inert whatever now runs in its place.
TEST_F(SequenceTest, HandlesOfFinishedSequencesStayInertAfterReuse) {
    std::vector<SequenceHandle> old;
    for (int i = 0; i < 100; ++i)
        old.push_back(runner->StartSequence(runner->Counter(0.1)));
    world.Advance(1.0, 0.1f);
    EXPECT_EQ(world.RunningSequenceCount(), 0);
    runner->log.clear();
    std::vector<SequenceHandle> fresh;
    for (int i = 0; i < 100; ++i)
        fresh.push_back(runner->StartSequence(runner->Counter(1.0)));
    EXPECT_EQ(world.RunningSequenceCount(), 100);
    for (const SequenceHandle& h : old) {
        EXPECT_FALSE(h.IsRunning());
        // If a stale handle reached the sequence now using its record, fewer than 50 would be left
        // in the count below.
        Component::StopSequence(h);
    }
    for (std::size_t i = 0; i < fresh.size(); i += 2)
        Component::StopSequence(fresh[i]);
    EXPECT_EQ(world.RunningSequenceCount(), 50);
    // Each survivor needs 2 x 1.0 seconds to log its 3; the extra 0.5 absorbs rounding in the 0.1
    // steps.
    world.Advance(2.5, 0.1f);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), 3), 50);
    EXPECT_EQ(world.RunningSequenceCount(), 0);
}

TEST_F(SequenceTest, WaitForAnotherSequence) {
    runner->StartSequence(runner->Parent());
    world.Advance(2.5, 0.1f);
    EXPECT_EQ(runner->log, (std::vector<int>{1, 2, 3, 40}));
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
    SequenceHandle h = runner->StartSequence(runner->Counter(1.0));
    world.Destroy(runner->GetSceneObject());
    // Stepped before the check, so the handle need not be dead as soon as Destroy returns.
    world.Step(0.f);
    EXPECT_FALSE(h.IsRunning());
    world.Advance(3.0);
    EXPECT_EQ(world.RunningSequenceCount(), 0);
}

}  // namespace
