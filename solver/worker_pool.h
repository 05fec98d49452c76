#pragma once
// A fixed set of worker threads kept for a whole run, so that the many short
// parallel passes of a run (the table fill, every output time's nodes with
// the listing and concentration-file text of the one before) do not each pay
// for starting threads.
//
// run(count, work) calls work(0) ... work(count - 1), every index on exactly
// one thread (the calling thread is one of them), and returns when all are
// done. Work that writes only the results of its own index needs no
// locking, and results do not depend on the thread count. Passes run one at
// a time, from one calling thread. When work throws, run() throws the first
// exception caught once no index of the pass is running any more (indices
// not yet begun may be left out).
//
// Between passes a worker keeps watching for the next one for a short while
// before it goes to sleep, and the caller watches for the end of a pass
// rather than sleeping on it: a pass lasts from a few tens of microseconds to
// a few milliseconds, and waking a sleeping thread can take longer than that.
// For the same reason the pool does not wait for its workers to end when it
// goes: they share its state and leave on their own once they see it has
// gone (a worker that has only just been started may not have run at all).
//
// Workers are started when a pass has work for them, never more than the
// pass has indices: a run of a few points on a many-CPU host starts a few
// threads, not one per CPU.

#include "solver/heap_room.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace velmor {

class WorkerPool {
public:
    // threads >= 1: at most threads - 1 workers beside the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return threads_; }
    // Passes from now on use at most `threads` threads (at least 1, at most
    // the number the pool was made for); threads already started stay.
    void useAtMost(int threads);
    // Threads started so far, the caller included: the largest pass so far
    // (at least 1), at most threads().
    int started() const { return started_; }
    // Starts the workers that passes may use now rather than at the first
    // pass that has work for them: a thread takes a few hundred
    // microseconds to come up on an idle CPU, which the caller can spend on
    // work of its own (setting up) instead of waiting. The first worker
    // started faults in `callerRoom` (heap_room.h) until the first pass.
    void startWorkers(HeapRoom callerRoom = {}) { startUpTo(threads_, callerRoom); }

    void run(int count, const std::function<void(int)>& work);

private:
    // What the caller and the workers share; each worker holds it as long as
    // it runs.
    struct Shared {
        std::mutex mutex; // guards failure and the sleep of idle workers
        std::condition_variable start;
        // The pass being handed out: its work, and a ticket holding its index
        // count (upper half) and the next index to hand out (lower half), so
        // that one atomic step both takes an index and tells whether the
        // pass has it; a worker that takes one after the pass has changed
        // takes one of the new pass, whose work it then reads.
        std::atomic<const std::function<void(int)>*> work{nullptr};
        std::atomic<std::uint64_t> ticket{0};
        std::atomic<int> finished{0};       // indices completed in this pass
        std::atomic<std::uint64_t> pass{0}; // number of the latest pass
        std::atomic<bool> stopping{false};
        std::exception_ptr failure; // the first exception thrown by work in this pass
        int sleeping = 0;           // workers waiting on start
        // How long an idle worker watches, in microseconds.
        std::atomic<std::chrono::microseconds::rep> watch{0};

        void takeIndices();
        void workerLoop();
    };

    // Starts workers until `wanted` threads (caller included) are running.
    void startUpTo(int wanted, HeapRoom callerRoom = {});

    int available_; // the threads the pool was made for
    int threads_;   // the threads passes may use now
    int started_ = 1;
    std::shared_ptr<Shared> shared_;
};

} // namespace velmor
