#pragma once
// Runs work(0) ... work(count - 1) on up to `threads` workers. Every index is
// handed to exactly one worker, so work that writes only the results of its
// own index needs no locking, and results do not depend on the thread count.

#include <functional>

namespace velmor {

void parallelFor(int count, int threads, const std::function<void(int)>& work);

} // namespace velmor
