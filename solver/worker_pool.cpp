#include "solver/worker_pool.h"

#include "solver/numerics/spin_wait.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <system_error>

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

// The CPU of `allowed` after `cpu`, round the set; `cpu` itself if it is
// the only one.
int nextAllowedCpu(const cpu_set_t& allowed, int cpu) {
    for (int step = 1; step <= CPU_SETSIZE; ++step) {
        const int next = (cpu + step) % CPU_SETSIZE;
        if (CPU_ISSET(next, &allowed)) {
            return next;
        }
    }
    return cpu;
}

// What a thread started by startThread runs, and the CPUs it may use once it runs.
struct ThreadStart {
    std::function<void()> body;
    std::optional<cpu_set_t> afterwards;
};

extern "C" void* runThreadStart(void* argument) {
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    if (start->afterwards) {
        pthread_setaffinity_np(pthread_self(), sizeof *start->afterwards, &*start->afterwards);
    }
    start->body();
    return nullptr;
}

// Starts a detached thread running `body`, on the CPUs of `first` (all the
// process's CPUs when empty), then free to use those of `afterwards`.
// Throws std::system_error when the thread cannot be started, as
// std::thread does.
void startThread(const std::optional<cpu_set_t>& first, const cpu_set_t* afterwards,
                 std::function<void()> body) {
    auto start = std::make_unique<ThreadStart>();
    start->body = std::move(body);
    if (afterwards != nullptr) {
        start->afterwards = *afterwards;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (first) {
        pthread_attr_setaffinity_np(&attributes, sizeof *first, &*first);
    }
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, runThreadStart, start.get());
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        throw std::system_error(failed, std::generic_category(), "cannot start a worker thread");
    }
    start.release(); // the thread owns it now
}

} // namespace

WorkerPool::WorkerPool(int threads)
    : available_(threads > 1 ? threads : 1), threads_(available_),
      shared_(std::make_shared<Shared>()) {}

void WorkerPool::useAtMost(int threads) {
    threads_ = std::clamp(threads, 1, available_);
}

void WorkerPool::startUpTo(int wanted, HeapRoom callerRoom) {
    if (wanted > threads_) {
        wanted = threads_;
    }
    if (wanted <= started_) {
        return;
    }
    shared_->watch.store((watchTime / (wanted - 1)).count(), std::memory_order_relaxed);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const bool known = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    int cpu = sched_getcpu();
    for (; started_ < wanted; ++started_) {
        // A new thread is placed beside the one that starts it, and there it
        // waits for its turn while the caller computes: on a virtual machine
        // for milliseconds, longer than a whole run. It is started on the
        // next CPU the process may use instead, and may go anywhere from then.
        std::optional<cpu_set_t> first;
        if (known && cpu >= 0) {
            cpu = nextAllowedCpu(allowed, cpu);
            first.emplace();
            CPU_ZERO(&*first);
            CPU_SET(cpu, &*first);
        }
        startThread(first, known ? &allowed : nullptr, [shared = shared_, callerRoom] {
            // A worker that comes late leaves the room to the caller and
            // joins the pass that has begun.
            faultIn(callerRoom, [&] { return shared->pass.load(std::memory_order_relaxed) != 0; });
            shared->workerLoop();
        });
        callerRoom = {};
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
    // A thread's first allocation sets up a heap of its own (a reservation of
    // tens of megabytes and its first pages): done now, while the thread
    // waits for its first pass, it costs the passes nothing. Threads sharing
    // one heap instead meet at its lock and pass its bookkeeping between
    // their processors' caches at every allocation of a pass.
    void* volatile first = std::malloc(1);
    std::free(first);
    std::uint64_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(watch.load(std::memory_order_relaxed));
        for (int spins = 0; pass.load(std::memory_order_acquire) == seen && !stopping; ++spins) {
            pauseHint();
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
        spinWait(spins);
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
