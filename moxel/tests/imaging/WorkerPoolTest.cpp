#include "imaging/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace moxel {
namespace {

// Every part runs once, whatever the thread count; one thread runs them all on the caller, in
// order; a call from inside a part runs on that part's thread.
TEST(WorkerPool, RunsEveryPartOnceAndNestedCallsStayOnTheirThread) {
    for (const int threads : {1, 2, 4, 8}) {
        SCOPED_TRACE(threads);
        SetParallelThreadCount(threads);
        EXPECT_EQ(ParallelThreadCount(), threads);
        for (const int count : {0, 1, 3, 64, 1000}) {
            std::vector<std::atomic<int>> runs(std::size_t(count) * 4);
            std::atomic<bool> nestedLeftItsThread{false};
            RunParallel(count, [&](int i) {
                const std::thread::id outer = std::this_thread::get_id();
                RunParallel(4, [&](int k) {
                    if (std::this_thread::get_id() != outer)
                        nestedLeftItsThread = true;
                    ++runs[std::size_t(i) * 4 + std::size_t(k)];
                });
            });
            for (const std::atomic<int>& r : runs)
                ASSERT_EQ(r.load(), 1);
            EXPECT_FALSE(nestedLeftItsThread.load());
        }
    }
    SetParallelThreadCount(1);
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    RunParallel(5, [&](int i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    SetParallelThreadCount(0);
    EXPECT_GE(ParallelThreadCount(), 1);
    EXPECT_LE(ParallelThreadCount(), 8);
}

} // namespace
} // namespace moxel
