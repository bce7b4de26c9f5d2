#include "imaging/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace moxel {

namespace {

constexpr int kMaxThreads = 8;
constexpr std::chrono::microseconds kWatchTime{1000};

int DefaultThreadCount() {
    int count = 0;
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        count = CPU_COUNT(&set);
#endif
    if (count <= 0)
        count = int(std::thread::hardware_concurrency());
    return std::clamp(count, 1, kMaxThreads);
}

// Set while a thread runs parts of a call, so that a call from inside a part stays on it.
thread_local bool tRunningParts = false;

class Pool {
public:
    // `alone`, when given, does all the parts' work at once, for a call that stays on its
    // thread.
    void Run(int count, const std::function<void(int)>& task,
             const std::function<void()>* alone = nullptr) {
        std::unique_lock<std::mutex> caller(callMutex, std::try_to_lock);
        const int threads = ThreadCount();
        if (!caller.owns_lock() || tRunningParts || threads <= 1 || count <= 1) {
            if (alone)
                (*alone)();
            else
                RunAll(count, task);
            return;
        }
        StartWorkers(threads - 1);
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = &task;
            jobCount = count;
            jobHelpers = threads - 1;
            next.store(0, std::memory_order_relaxed);
            open = true;
            ++generation;
            published.store(generation, std::memory_order_release);
        }
        wake.notify_all();
        tRunningParts = true;
        Take(task, count);
        tRunningParts = false;
        {
            // Workers that have not joined by now find the call closed and leave it alone.
            std::lock_guard<std::mutex> lock(mutex);
            open = false;
        }
        // The parts still running end soon; being woken would take longer.
        Watch([this] { return joined.load(std::memory_order_acquire) == 0; });
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return joined.load(std::memory_order_acquire) == 0; });
        job = nullptr;
    }

    int ThreadCount() const {
        const int chosen = requested.load(std::memory_order_relaxed);
        return chosen > 0 ? chosen : defaultCount;
    }
    void SetThreadCount(int count) {
        requested.store(std::clamp(count, 0, kMaxThreads), std::memory_order_relaxed);
    }

private:
    static void RunAll(int count, const std::function<void(int)>& task) {
        for (int i = 0; i < count; ++i)
            task(i);
    }

    void Take(const std::function<void(int)>& task, int count) {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed))
            task(i);
    }

    // Only the thread holding callMutex starts workers.
    void StartWorkers(int wanted) {
        while (int(workers.size()) < wanted) {
            try {
                workers.emplace_back([this] { Work(); });
            } catch (const std::exception&) {
                return; // the parts are shared among those that did start
            }
        }
    }

    // Waking a sleeping thread takes longer than many a call's parts (a redraw is a few of
    // them in a row), so a thread that waits for something coming soon first watches for it
    // for a while: true once it came.
    template <typename Came> static bool Watch(Came came) {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0;; ++round) {
            if (came())
                return true;
            if (round % 64 == 63) {
                if (std::chrono::steady_clock::now() - start > kWatchTime)
                    return false;
                std::this_thread::yield();
            }
        }
    }

    void Work() {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            lock.unlock();
            Watch([&] { return published.load(std::memory_order_acquire) != seen; });
            lock.lock();
            wake.wait(lock, [&] { return generation != seen; });
            seen = generation;
            if (!open || joined.load(std::memory_order_relaxed) >= jobHelpers)
                continue;
            const std::function<void(int)>& task = *job;
            const int count = jobCount;
            joined.fetch_add(1, std::memory_order_relaxed);
            lock.unlock();
            tRunningParts = true;
            Take(task, count);
            tRunningParts = false;
            // The call may end as soon as this is seen; nothing of it is touched after.
            const bool last = joined.fetch_sub(1, std::memory_order_acq_rel) == 1;
            lock.lock();
            if (last)
                done.notify_one();
        }
    }

    const int defaultCount = DefaultThreadCount();
    std::atomic<int> requested{0};

    std::mutex callMutex; // one call spreads at a time
    std::mutex mutex;     // guards everything below
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> workers;
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    int jobHelpers = 0; // workers the call may take
    std::atomic<int> next{0};
    bool open = false;
    // Workers running parts of the call: they join under the lock, and leave and are
    // watched for without it.
    std::atomic<int> joined{0};
    std::uint64_t generation = 0;
    std::atomic<std::uint64_t> published{0}; // generation, read without the lock
};

// Never destroyed: the process may end (Display::FatalError, or a child of fork that has
// none of the workers) with workers waiting, and nothing must then try to join them.
Pool& ThePool() {
    static Pool& pool = *new Pool;
    return pool;
}

} // namespace

void RunParallel(int count, const std::function<void(int)>& task) {
    if (count <= 0)
        return;
    ThePool().Run(count, task);
}

void RunParallelRows(std::int64_t rows, std::int64_t rowPixels,
                     const std::function<void(std::int64_t, std::int64_t)>& rowsTask) {
    // Below this many pixels handing out the parts costs more than it saves.
    constexpr std::int64_t kSpreadPixels = std::int64_t(1) << 16;
    constexpr int kBandsPerThread = 4;
    if (rows <= 0)
        return;
    const int threads = ParallelThreadCount();
    if (threads <= 1 || rows < 2 || rows * std::max<std::int64_t>(rowPixels, 1) < kSpreadPixels) {
        rowsTask(0, rows);
        return;
    }
    const std::int64_t bands = std::min<std::int64_t>(rows, kBandsPerThread * threads);
    const std::int64_t each = (rows + bands - 1) / bands;
    // Rows drawn on one thread after all (inside a band of a redraw) go in one piece: a
    // stretch copies a repeated row from the one above it, but samples the first of a piece.
    const std::function<void()> alone = [&] { rowsTask(0, rows); };
    ThePool().Run(
        int((rows + each - 1) / each),
        [&](int band) {
            const std::int64_t first = std::int64_t(band) * each;
            rowsTask(first, std::min(rows, first + each));
        },
        &alone);
}

int ParallelThreadCount() {
    return ThePool().ThreadCount();
}

void SetParallelThreadCount(int count) {
    ThePool().SetThreadCount(count);
}

} // namespace moxel
