#pragma once
// A fixed set of worker threads kept for a whole run, so that the many short
// parallel passes of a run (the table fill, every output time's nodes, every
// output time's listing and concentration-file text) do not each pay for
// starting threads.
//
// run(count, work) calls work(0) ... work(count - 1), every index on exactly
// one thread (the calling thread is one of them), and returns when all are
// done. Work that writes only the results of its own index needs no
// locking, and results do not depend on the thread count. Passes run one at
// a time, from one calling thread.
//
// Between passes a worker keeps watching for the next one for a short while
// before it goes to sleep, and the caller watches for the end of a pass
// rather than sleeping on it: a pass lasts from a few tens of microseconds to
// a few milliseconds, and waking a sleeping thread can take longer than that.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmor {

class WorkerPool {
public:
    // threads >= 1: threads - 1 workers are started beside the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    void run(int count, const std::function<void(int)>& work);

private:
    void workerLoop();
    void takeIndices();

    std::mutex mutex_; // guards work_, count_ and next_, and the sleep of idle workers
    std::condition_variable start_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    int next_ = 0;                       // next index to hand out
    std::atomic<int> finished_{0};       // indices completed in this pass
    std::atomic<std::uint64_t> pass_{0}; // number of the latest pass
    std::atomic<bool> stopping_{false};
    int sleeping_ = 0; // workers waiting on start_
    std::vector<std::jthread> workers_;
};

} // namespace velmor
