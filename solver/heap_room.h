#pragma once
// Room at the top of the calling thread's heap, faulted in by a worker
// while it waits for its first pass.
//
// Every page a process first touches costs a page fault, on a virtual
// machine a few microseconds, and the thread that starts a run sets the run
// up alone: the eigenvalues, the factor storage and the first output time's
// series take a few hundred pages before its first parallel pass and in it.
// A worker has nothing to do in that time. So the caller extends its heap by
// the room it is about to take, and a worker faults that room in from the
// bottom up, the order in which the caller's allocations take it
// (MADV_POPULATE_WRITE: the contents stay as they are, zero or whatever the
// caller has written meanwhile).
//
// Only glibc's main heap, which grows up from the program break, is given
// room; elsewhere, or where the heap is not found there, the room is empty.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace velmor {

struct HeapRoom {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// Room for `bytes` more (at most maxHeapRoom) at the top of the calling
// thread's heap. The heap then grows by at least that much at a time and
// keeps what is given back to it, rather than returning pages to the system
// that would have to be faulted in again.
HeapRoom makeHeapRoom(std::size_t bytes);

inline constexpr std::size_t maxHeapRoom = std::size_t{1} << 20;

// Faults in the pages of `room` that are not there yet, a step at a time
// from the bottom; stops early once `stop()` is true (checked between steps).
void faultIn(const HeapRoom& room, const std::function<bool()>& stop);

} // namespace velmor
