#include "solver/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace velmor {

void parallelFor(int count, int threads, const std::function<void(int)>& work) {
    const int workers = std::min(threads, count);
    if (workers <= 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    // Indices are taken one at a time from a shared counter, so uneven work
    // (columns near the source need longer series) spreads evenly.
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            work(i);
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int w = 1; w < workers; ++w) {
        pool.emplace_back(worker);
    }
    worker();
}

} // namespace velmor
