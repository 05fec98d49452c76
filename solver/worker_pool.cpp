#include "solver/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace velmor {

namespace {

// How long the idle workers together keep watching for the next pass before
// they sleep, shared out evenly: long enough to bridge the short gaps of a
// run (finishing an output time, a level's heading), short enough that
// during the longer ones (writing a listing block, rewriting the
// concentration file) idle workers soon stop taking processor time from the
// thread that writes and from whatever else shares the CPUs. On two shared
// CPUs whole runs measured fastest with a few hundred microseconds; a few
// milliseconds made the two-thread run slower than one thread.
constexpr std::chrono::microseconds watchTime(300);

// A hint to the processor inside a watching loop.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

WorkerPool::WorkerPool(int threads)
    : available_(threads > 1 ? threads : 1), threads_(available_),
      shared_(std::make_shared<Shared>()) {}

void WorkerPool::useAtMost(int threads) {
    threads_ = std::clamp(threads, 1, available_);
}

void WorkerPool::startUpTo(int wanted) {
    if (wanted > threads_) {
        wanted = threads_;
    }
    if (wanted <= started_) {
        return;
    }
    shared_->watch.store((watchTime / (wanted - 1)).count(), std::memory_order_relaxed);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> others;
    const int here = sched_getcpu();
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &allowed) && c != here)
                others.push_back(c);
        }
    }
    const bool spread = here >= 0 && static_cast<int>(others.size()) >= wanted - 1;
    if (spread) {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        CPU_SET(here, &mine);
        pthread_setaffinity_np(pthread_self(), sizeof mine, &mine);
    }
    for (int k = 0; started_ < wanted; ++started_, ++k) {
        std::thread worker([shared = shared_] { shared->workerLoop(); });
        if (spread) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(others[static_cast<std::size_t>(k)], &one);
            pthread_setaffinity_np(worker.native_handle(), sizeof one, &one);
        }
        worker.detach();
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->start.notify_all();
}

// Indices are taken one at a time, so uneven work (grid columns near the
// source need longer sums than far ones, a worker that is slow to be
// scheduled) spreads evenly over the threads. A worker that comes late takes
// what is left of whatever pass is current.
void WorkerPool::Shared::takeIndices() {
    std::unique_lock lock(mutex);
    while (next < count) {
        const int index = next++;
        const std::function<void(int)>& job = *work;
        lock.unlock();
        try {
            job(index);
        } catch (...) {
            const std::lock_guard failed(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
        finished.fetch_add(1, std::memory_order_release);
        lock.lock();
    }
}

void WorkerPool::Shared::workerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(watch.load(std::memory_order_relaxed));
        for (int spins = 0; pass.load(std::memory_order_acquire) == seen && !stopping; ++spins) {
            relax();
            if (spins % 1024 == 1023 && std::chrono::steady_clock::now() > until) {
                std::unique_lock lock(mutex);
                ++sleeping;
                start.wait(lock, [&] { return stopping || pass != seen; });
                --sleeping;
                break;
            }
        }
        if (stopping) {
            return;
        }
        seen = pass.load(std::memory_order_acquire);
        takeIndices();
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& work) {
    if (count <= 0) {
        return;
    }
    if (threads_ == 1 || count == 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    startUpTo(count);
    Shared& s = *shared_;
    bool wake = false;
    {
        const std::lock_guard lock(s.mutex);
        s.work = &work;
        s.count = count;
        s.next = 0;
        s.finished.store(0, std::memory_order_relaxed);
        s.pass.fetch_add(1, std::memory_order_release);
        wake = s.sleeping > 0;
    }
    if (wake) {
        s.start.notify_all();
    }
    s.takeIndices();
    // The last indices are being finished by workers: watch for them.
    for (int spins = 0; s.finished.load(std::memory_order_acquire) < count; ++spins) {
        relax();
        if (spins % 1024 == 1023) {
            std::this_thread::yield();
        }
    }
    std::exception_ptr failure;
    {
        const std::lock_guard lock(s.mutex);
        std::swap(failure, s.failure);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace velmor
