#pragma once
// A hint to the processor inside a loop that watches memory another thread
// writes: it saves power and lets a sibling hardware thread run.

namespace velmor {

inline void pauseHint() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace velmor
