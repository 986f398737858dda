#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct FrameTimeStats {
    std::size_t frames = 0;
    double meanMs = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    // Frames that took longer than one 60 Hz refresh (16.7 ms).
    std::size_t slowFrames = 0;
};

// Per-frame durations in milliseconds. Keeps the most recent `capacity` samples (a ring), so a
// long session stays bounded; percentiles are nearest-rank over the kept samples.
class FrameTimeRecorder {
public:
    static constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

    explicit FrameTimeRecorder(std::size_t capacity = 216000);  // an hour at 60 fps

    void Record(double milliseconds);
    void Clear();
    std::size_t Count() const { return samples_.size(); }

    FrameTimeStats Stats() const;
    // One line, for example "frames=3600 mean=2.10ms p50=1.95ms p99=4.80ms max=12.30ms slow=0".
    std::string Summary() const;

private:
    std::size_t capacity_;
    std::size_t next_ = 0;
    std::vector<double> samples_;
};

}  // namespace platform
