/*
 * Stores frame durations in a buffer that grows to its capacity and is then overwritten in place,
 * and computes statistics only on request, so recording stays cheap while Stats sorts a copy each
 * time.
 */
#include "platform/sdl/FrameTimeRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

// Needs a non-empty, ascending vector. With 10 samples, 0.99 gives ceil(9.9) = rank 10, index 9.
double NearestRank(const std::vector<double>& sorted, double fraction) {
    const auto n = static_cast<double>(sorted.size());
    auto rank = static_cast<std::size_t>(std::ceil(fraction * n));
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

}  // namespace

// At least one slot, or Record would index an empty vector and divide by zero in its modulo.
FrameTimeRecorder::FrameTimeRecorder(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {}

void FrameTimeRecorder::Record(double milliseconds) {
    // A NaN would break the ordering that std::sort relies on.
    if (!std::isfinite(milliseconds) || milliseconds < 0) return;
    if (samples_.size() < capacity_) {
        samples_.push_back(milliseconds);
        return;
    }
    // next_ stays 0 while the buffer fills, so the first slot overwritten holds the oldest sample.
    samples_[next_] = milliseconds;
    next_ = (next_ + 1) % capacity_;
}

void FrameTimeRecorder::Clear() {
    samples_.clear();
    next_ = 0;
}

FrameTimeStats FrameTimeRecorder::Stats() const {
    FrameTimeStats stats;
    if (samples_.empty()) return stats;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double s : sorted)
        sum += s;
    stats.frames = sorted.size();
    stats.meanMs = sum / static_cast<double>(sorted.size());
    stats.p50Ms = NearestRank(sorted, 0.50);
    stats.p99Ms = NearestRank(sorted, 0.99);
    stats.maxMs = sorted.back();
    // upper_bound skips samples equal to the budget, so only strictly longer frames count.
    stats.slowFrames = static_cast<std::size_t>(
        sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), FRAME_BUDGET_MS));
    return stats;
}

std::string FrameTimeRecorder::Summary() const {
    const FrameTimeStats s = Stats();
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames=%zu mean=%.2fms p50=%.2fms p99=%.2fms max=%.2fms slow=%zu", s.frames,
                  s.meanMs, s.p50Ms, s.p99Ms, s.maxMs, s.slowFrames);
    return line;
}

}  // namespace platform
