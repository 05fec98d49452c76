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
    s_.active = static_cast<std::uint8_t>((1U << count) - 1U);
}

bool EulerLanes::feed(std::span<const double> rows) {
    assert(available() && rows.size() % lanes == 0);
#if defined(__x86_64__)
    return feedEulerLanesAvx512(s_, rows.data(), rows.size() / lanes);
#else
    return true;
#endif
}

} // namespace velmor
