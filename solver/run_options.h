#pragma once
// How a run is carried out, from the environment. Neither choice changes a
// byte of the results:
//
//   VELMORW_THREADS    worker threads (default: the hardware's concurrency)
//   VELMORW_REFERENCE  1: evaluate every node's time integral directly and
//                      single-threaded, the x factor anew for every release
//                      step, as the reference the fast path is measured
//                      against

namespace velmor {

struct RunOptions {
    int threads = 1;
    bool reference = false;
};

// Throws std::invalid_argument with a message naming the variable when a
// value is not usable.
RunOptions runOptionsFromEnvironment();

} // namespace velmor
