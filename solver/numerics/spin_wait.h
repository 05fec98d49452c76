#pragma once
// Loops that watch memory another thread writes.

#include <thread>

namespace velmor {

// A hint to the processor inside such a loop: it saves power and lets a
// sibling hardware thread run.
inline void pauseHint() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// One turn of a watching loop, its `spins`-th: a pause, and now and then a
// yield, should the thread watched have lost its processor (more threads
// than CPUs).
inline void spinWait(int spins) {
    if (spins % 1024 == 1023) {
        std::this_thread::yield();
    } else {
        pauseHint();
    }
}

} // namespace velmor
