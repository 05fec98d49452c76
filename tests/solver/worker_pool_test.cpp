// The run's worker threads: every index of every pass is worked exactly
// once, whatever the thread count, pass after pass.
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
} // namespace velmor
