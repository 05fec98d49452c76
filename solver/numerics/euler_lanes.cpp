/*
 * Detects AVX-512 once, marks the lanes in use and hands term ranges to the vector routine.
 */
#include "solver/numerics/euler_lanes.h"

#include "solver/numerics/processor_features.h"

#include <cassert>

namespace velmor {

bool EulerLanes::available() {
#if defined(__x86_64__)
    static const bool avx512 = processorHasAvx512();
    return avx512;
#else
    return false;
#endif
}

EulerLanes::EulerLanes(int count) {
    assert(count >= 0 && count <= lanes);
    // Count 3 gives 7, lanes 0 to 2; count 8 gives 255.
    s_.active = static_cast<std::uint8_t>((1U << count) - 1U);
}

bool EulerLanes::feed(const Terms& terms, std::size_t from, std::size_t end) {
    // A range starts at 0 until term 1 has been fed, and never after.
    assert(available() && from <= end && (from == 0) != s_.begun);
#if defined(__x86_64__)
    return feedEulerLanesAvx512(s_, terms, from, end);
#else
    return true;
#endif
}

} // namespace velmor
