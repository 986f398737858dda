/*
 * Spreads work over threads that are started and joined within each call, with the calling thread
 * taking a share. ParallelRanges cuts fixed bands up front, while ParallelJobs hands out indices
 * from a shared atomic counter.
 */
#include "art/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace game::art {

int WorkerCount() {
    // The cores this process may run on, not the machine's: more threads than those only contend.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    return std::clamp(cores, 1, 8);
}

void ParallelRanges(int count, const std::function<void(int, int)>& work, int minimumPerBand) {
    const int bands = std::clamp(count / std::max(minimumPerBand, 1), 1, WorkerCount());
    if (bands <= 1) {
        work(0, count);
        return;
    }
    std::vector<std::thread> threads;
    // Rounded up so the bands cover the whole count: 100 rows in 3 bands step by 34, and the last
    // band gets 32.
    const int step = (count + bands - 1) / bands;
    for (int b = 1; b < bands; ++b) {
        const int begin = b * step, end = std::min(count, begin + step);
        // Rounding up can use up the count early: 10 items in 8 bands step by 2, so bands 5 to 7
        // are empty.
        if (begin < end) threads.emplace_back(work, begin, end);
    }
    work(0, std::min(count, step));
    for (auto& t : threads)
        t.join();
}

void ParallelJobs(int count, const std::function<void(int)>& job, int threads) {
    if (threads <= 0) threads = WorkerCount();
    threads = std::clamp(threads, 1, std::max(count, 1));
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
}

}  // namespace game::art
