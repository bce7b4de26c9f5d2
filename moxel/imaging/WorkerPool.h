#pragma once
// A few worker threads for work that splits into independent parts: the bands of a redraw,
// the pictures of a texture family. The parts must give the same result whichever thread
// runs them and in whatever order.

#include <cstdint>
#include <functional>

namespace moxel {

// Runs task(i) for every i in [0, count), spread over the workers and the calling thread,
// and returns when all have run. Parts are handed out one at a time from a shared counter,
// so a worker that starts late takes fewer of them. A call made from inside a task, or
// while another thread's call is running, runs all its parts on the caller.
void RunParallel(int count, const std::function<void(int)>& task);

// rowsTask(first, end) over bands of [0, rows) that together cover it once: spread over the
// workers when the rows hold many pixels (`rowPixels` each), else in one call on the caller.
void RunParallelRows(std::int64_t rows, std::int64_t rowPixels,
                     const std::function<void(std::int64_t first, std::int64_t end)>& rowsTask);

// How many threads RunParallel spreads over, the caller included (at least 1).
int ParallelThreadCount();
// 1 runs every part on the caller (tests compare that with the spread result); 0 goes back
// to the default: the processors the process may run on, at most 8.
void SetParallelThreadCount(int count);

} // namespace moxel
