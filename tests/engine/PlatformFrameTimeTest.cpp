/*
 * Checks the frame time statistics against values worked out by hand, and that a full recorder
 * drops its oldest frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/FrameTimeRecorder.h"

using platform::FrameTimeRecorder;

TEST(PlatformFrameTimeTest, PercentilesAreNearestRankOverTheRecordedFrames) {
    FrameTimeRecorder recorder;
    EXPECT_EQ(recorder.Stats().frames, 0u);
    EXPECT_DOUBLE_EQ(recorder.Stats().p99Ms, 0);

    // 1..100 ms in a shuffled order: p50 is the 50th value, p99 the 99th.
    for (int i = 0; i < 100; ++i)
        recorder.Record((i * 37) % 100 + 1);
    // 37 and 100 share no factor, so the loop recorded each of 1 to 100 exactly once. They add up
    // to 5050, hence the mean of 50.5.
    const auto stats = recorder.Stats();
    EXPECT_EQ(stats.frames, 100u);
    EXPECT_DOUBLE_EQ(stats.p50Ms, 50);
    EXPECT_DOUBLE_EQ(stats.p99Ms, 99);
    EXPECT_DOUBLE_EQ(stats.maxMs, 100);
    EXPECT_DOUBLE_EQ(stats.meanMs, 50.5);
    // 17..100 are over one 60 Hz refresh.
    EXPECT_EQ(stats.slowFrames, 84u);
    EXPECT_EQ(recorder.Summary(),
              "frames=100 mean=50.50ms p50=50.00ms p99=99.00ms max=100.00ms slow=84");
}

TEST(PlatformFrameTimeTest, KeepsOnlyTheMostRecentFramesAndIgnoresNonsense) {
    // Room for three: 100, 1 and 2 fill it, and 3 pushes out the 100, leaving a maximum of 3.
    FrameTimeRecorder recorder(3);
    recorder.Record(100);
    recorder.Record(-1);
    recorder.Record(std::nan(""));
    recorder.Record(INFINITY);
    for (double ms : {1.0, 2.0, 3.0})
        recorder.Record(ms);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_DOUBLE_EQ(recorder.Stats().maxMs, 3);

    recorder.Clear();
    EXPECT_EQ(recorder.Count(), 0u);
}
