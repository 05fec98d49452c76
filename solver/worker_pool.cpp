#include "solver/worker_pool.h"

#include <chrono>

namespace velmor {

namespace {

// How long an idle worker keeps watching for the next pass before it
// sleeps: longer than the gaps between the passes of a run (writing a
// listing block, rewriting the concentration file), short enough that idle
// workers soon stop taking processor time.
constexpr std::chrono::microseconds watchTime(3000);

// A hint to the processor inside a watching loop.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

WorkerPool::WorkerPool(int threads) {
    const int extra = threads > 1 ? threads - 1 : 0;
    workers_.reserve(static_cast<std::size_t>(extra));
    for (int w = 0; w < extra; ++w) {
        workers_.emplace_back([this] { workerLoop(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    // The jthreads join as workers_ goes.
}

// Indices are taken one at a time, so uneven work (grid columns near the
// source need longer sums than far ones) spreads evenly over the threads. A
// worker that comes late takes what is left of whatever pass is current.
void WorkerPool::takeIndices() {
    std::unique_lock lock(mutex_);
    while (next_ < count_) {
        const int index = next_++;
        const std::function<void(int)>& work = *work_;
        lock.unlock();
        work(index);
        finished_.fetch_add(1, std::memory_order_release);
        lock.lock();
    }
}

void WorkerPool::workerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + watchTime;
        for (int spins = 0; pass_.load(std::memory_order_acquire) == seen && !stopping_; ++spins) {
            relax();
            if (spins % 1024 == 1023 && std::chrono::steady_clock::now() > until) {
                std::unique_lock lock(mutex_);
                ++sleeping_;
                start_.wait(lock, [&] { return stopping_ || pass_ != seen; });
                --sleeping_;
                break;
            }
        }
        if (stopping_) {
            return;
        }
        seen = pass_.load(std::memory_order_acquire);
        takeIndices();
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& work) {
    if (count <= 0) {
        return;
    }
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        finished_.store(0, std::memory_order_relaxed);
        pass_.fetch_add(1, std::memory_order_release);
        wake = sleeping_ > 0;
    }
    if (wake) {
        start_.notify_all();
    }
    takeIndices();
    // The last indices are being finished by workers: watch for them.
    for (int spins = 0; finished_.load(std::memory_order_acquire) < count; ++spins) {
        relax();
        if (spins % 1024 == 1023) {
            std::this_thread::yield();
        }
    }
}

} // namespace velmor
