#include "solver/heap_room.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmor {

namespace {

constexpr std::uintptr_t pageSize = 4096;
// The heap is pushed up, and faulted in, this much at a time.
constexpr std::size_t step = 64 * 1024;

#if defined(__GLIBC__)
std::uintptr_t programBreak() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}
#endif

} // namespace

HeapRoom makeHeapRoom(std::size_t bytes) {
    HeapRoom room;
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    bytes = std::min(bytes, maxHeapRoom);
    if (bytes < step) {
        return room;
    }
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    // Nor is the top given back when the blocks below are freed, nor later
    // in the run: a run is short, and pages given back would be faulted in
    // again.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * maxHeapRoom));
    // The heap's top block, from which the next allocations are cut, ends
    // at the break; its size is what the heap could give back.
    const std::uintptr_t top = programBreak() - mallinfo2().keepcost;
    // Blocks taken until the break lies `bytes` above the top (a block that
    // does not fit moves the break up by itself and the pad), then given
    // back: the heap keeps the pad.
    std::array<void*, maxHeapRoom / step + 2> blocks{};
    std::size_t taken = 0;
    while (programBreak() - top < bytes && taken < blocks.size()) {
        blocks[taken] = std::malloc(step);
        if (blocks[taken] == nullptr) {
            break;
        }
        ++taken;
    }
    for (std::size_t k = 0; k < taken; ++k) {
        std::free(blocks[k]);
    }
    const std::uintptr_t end = std::min(top + bytes, programBreak());
    if (end > top) {
        room.begin = top & ~(pageSize - 1);
        room.end = end & ~(pageSize - 1);
    }
#else
    (void)bytes;
#endif
    return room;
}

void faultIn(const HeapRoom& room, const std::function<bool()>& stop) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // A step at a time from the bottom, so that the pages the caller takes
    // next come first; a kernel without the advice refuses the first step.
    for (std::uintptr_t at = room.begin; at < room.end && !stop(); at += step) {
        const std::uintptr_t to = std::min<std::uintptr_t>(at + step, room.end);
        if (madvise(reinterpret_cast<void*>(at), to - at, MADV_POPULATE_WRITE) != 0) {
            return;
        }
    }
#else
    (void)room;
    (void)stop;
#endif
}

} // namespace velmor
