#pragma once

#include <functional>

// Splitting the generation work over a few threads. Every piece of work writes only its own
// part of the result, so what comes out does not depend on the scheduling.
namespace game::art {

// The number of threads the generators use: the hardware's, at most eight.
int WorkerCount();

// Runs work(begin, end) over up to WorkerCount() equal bands of [0, count), each band at least
// minimumPerBand long (rows of a picture, stretches of a sound).
void ParallelRanges(int count, const std::function<void(int begin, int end)>& work,
                    int minimumPerBand = 1);

// Runs job(i) for every i in [0, count) on `threads` threads (0: WorkerCount()), each thread
// taking the next job not yet taken, which balances jobs of uneven size.
void ParallelJobs(int count, const std::function<void(int index)>& job, int threads = 0);

}  // namespace game::art
