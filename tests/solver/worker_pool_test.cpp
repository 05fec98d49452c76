// The run's worker threads: every index of every pass is worked exactly
// once, whatever the thread count, pass after pass.
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velmor {
namespace {

TEST(WorkerPool, EveryIndexOfEveryPassRunsExactlyOnce) {
    for (int threads : {1, 2, 3, 8}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        // Passes of many sizes back to back, including empty and one-index
        // passes, as a grid run issues them.
        for (int count : {0, 1, 2, 3, 7, 101, 1, 11, 500, 2}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            pool.run(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                    << "threads " << threads << " count " << count << " index " << i;
            }
        }
    }
}

TEST(WorkerPool, StartsNoMoreThreadsThanAPassHasIndices) {
    WorkerPool pool(8);
    struct Step {
        int count, started;
    };
    // The largest pass so far sets the count, up to the pool's size.
    const Step steps[] = {{0, 1}, {1, 1}, {3, 3}, {2, 3}, {5, 5}, {100, 8}, {4, 8}};
    for (const Step& s : steps) {
        std::atomic<int> runs{0};
        pool.run(s.count, [&](int) { runs.fetch_add(1); });
        EXPECT_EQ(runs.load(), s.count);
        EXPECT_EQ(pool.started(), s.started) << "after a pass of " << s.count;
    }
}

TEST(WorkerPool, ResultsOfAPassAreVisibleWhenRunReturns) {
    WorkerPool pool(4);
    std::vector<long long> sums(64, 0);
    for (int pass = 1; pass <= 200; ++pass) {
        pool.run(64, [&](int i) { sums[static_cast<std::size_t>(i)] += pass; });
    }
    for (long long s : sums) {
        EXPECT_EQ(s, 200LL * 201LL / 2LL);
    }
}

TEST(WorkerPool, AThrowingIndexIsThrownByRunOnceNoIndexIsRunning) {
    for (int threads : {1, 3}) {
        WorkerPool pool(threads);
        std::vector<std::atomic<int>> runs(50);
        EXPECT_THROW(pool.run(50,
                              [&](int i) {
                                  runs[static_cast<std::size_t>(i)].fetch_add(1);
                                  if (i == 7) {
                                      throw std::runtime_error("index 7");
                                  }
                              }),
                     std::runtime_error);
        // No index ran twice (later ones may have been left out), and the
        // pool serves the next pass.
        EXPECT_EQ(runs[7].load(), 1);
        for (const std::atomic<int>& r : runs) {
            EXPECT_LE(r.load(), 1) << threads;
        }
        std::atomic<int> count{0};
        pool.run(10, [&](int) { count.fetch_add(1); });
        EXPECT_EQ(count.load(), 10) << threads;
    }
}

} // namespace
} // namespace velmor

namespace velmor {
namespace {

// A worker is started on a CPU of its own, but once it runs it may use every
// CPU the process may use: none is left tied to the CPU it was started on.
TEST(WorkerPool, WorkersMayUseEveryCpuOfTheProcess) {
    cpu_set_t process;
    CPU_ZERO(&process);
    ASSERT_EQ(sched_getaffinity(0, sizeof process, &process), 0);
    WorkerPool pool(3);
    pool.startWorkers();
    EXPECT_EQ(pool.started(), 3);
    std::atomic<int> onWorkers{0};
    std::atomic<int> narrowed{0};
    const std::thread::id caller = std::this_thread::get_id();
    // Passes until the workers have taken indices. They come up in their own
    // time, on a busy virtual machine some milliseconds after they are
    // started, and the caller takes every index of a pass they are not yet
    // there for: so the passes go on for a while rather than a number of them.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (onWorkers.load() < 20 && std::chrono::steady_clock::now() < giveUp) {
        pool.run(64, [&](int) {
            if (std::this_thread::get_id() == caller) {
                return;
            }
            cpu_set_t own;
            CPU_ZERO(&own);
            sched_getaffinity(0, sizeof own, &own);
            ++onWorkers;
            if (!CPU_EQUAL(&own, &process)) {
                ++narrowed;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        });
    }
    EXPECT_GT(onWorkers.load(), 0);
    EXPECT_EQ(narrowed.load(), 0);
}

} // namespace
} // namespace velmor
