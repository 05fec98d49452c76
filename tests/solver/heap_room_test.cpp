// Room at the top of the heap: a large allocation that follows is cut from
// it, and once faulted in its pages are resident, their contents untouched.
#include "solver/heap_room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace velmor {
namespace {

TEST(HeapRoom, LaterAllocationsComeFromTheRoomAndItsPagesAreFaultedIn) {
    const HeapRoom room = makeHeapRoom(256 * 1024);
    if (room.begin == room.end) {
        GTEST_SKIP() << "no room in this heap (not glibc's main heap)";
    }
    EXPECT_EQ(room.begin % 4096, 0u);
    EXPECT_GE(room.end - room.begin, 192u * 1024);
    EXPECT_LE(room.end - room.begin, 256u * 1024 + 4096);

    EXPECT_LE(room.end, reinterpret_cast<std::uintptr_t>(sbrk(0)));

    // A block too large for the holes further down is cut from the room;
    // what the caller writes there before and while the room is faulted in
    // stays.
    constexpr std::size_t size = 100 * 1024;
    auto* const block = static_cast<unsigned char*>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const bool inRoom = at >= room.begin && at + size <= room.end;
    std::memset(block, 0xA5, size);
    faultIn(room, [] { return false; });
    for (std::size_t i = 0; i < size; ++i) {
        ASSERT_EQ(block[i], 0xA5) << i;
    }
    std::free(block);
    EXPECT_TRUE(inRoom) << "the block lies outside the room";

    std::vector<unsigned char> resident((room.end - room.begin) / 4096);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(room.begin), room.end - room.begin, resident.data()),
              0);
    for (std::size_t page = 0; page < resident.size(); ++page) {
        EXPECT_NE(resident[page] & 1, 0) << "page " << page;
    }
}

TEST(HeapRoom, TooLittleRoomIsNoRoom) {
    const HeapRoom room = makeHeapRoom(1000);
    EXPECT_EQ(room.begin, room.end);
    faultIn(room, [] { return false; }); // nothing to do
}

} // namespace
} // namespace velmor
