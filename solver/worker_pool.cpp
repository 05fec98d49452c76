#include "solver/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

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

// The CPUs the process may use other than the one the calling thread runs
// on, in increasing order; empty where that is not known.
std::vector<int> otherAllowedCpus() {
    std::vector<int> others;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = ::sched_getcpu();
    if (here < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return others;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (cpu != here && CPU_ISSET(cpu, &allowed)) {
            others.push_back(cpu);
        }
    }
    return others;
}

// Keeps `worker` to `cpu` (a failure leaves it where the kernel puts it).
void keepToCpu(std::thread& worker, int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ::pthread_setaffinity_np(worker.native_handle(), sizeof one, &one);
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
    // Where there is a CPU for every worker besides the caller's, each
    // worker is kept to one of its own. Left to itself, the kernel of a
    // virtual machine may keep a new worker on its parent's CPU for the
    // whole of a short run (it packs threads onto few virtual CPUs), and the
    // threads of a pass then take turns on one CPU.
    const std::vector<int> cpus = otherAllowedCpus();
    const bool spread = cpus.size() >= static_cast<std::size_t>(wanted - 1);
    for (; started_ < wanted; ++started_) {
        std::thread worker([shared = shared_] { shared->workerLoop(); });
        if (spread) {
            keepToCpu(worker, cpus[static_cast<std::size_t>(started_ - 1)]);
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
// what is left of whatever pass is current. Taking an index is one atomic
// step rather than a lock, which the threads of a pass of short indices
// would otherwise contend for and sleep on.
void WorkerPool::Shared::takeIndices() {
    for (;;) {
        const std::uint64_t t = ticket.fetch_add(1, std::memory_order_acq_rel);
        const std::uint64_t index = t & 0xffffffffU;
        if (index >= t >> 32) {
            return;
        }
        try {
            (*work.load(std::memory_order_relaxed))(static_cast<int>(index));
        } catch (...) {
            const std::lock_guard failed(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
        finished.fetch_add(1, std::memory_order_release);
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
        s.work.store(&work, std::memory_order_relaxed);
        s.finished.store(0, std::memory_order_relaxed);
        s.ticket.store(static_cast<std::uint64_t>(count) << 32, std::memory_order_release);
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
