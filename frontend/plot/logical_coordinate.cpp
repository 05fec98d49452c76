/*
 * Handles NaN and both limits before the cast, so the cast meets only values that an int can hold.
 */
#include "frontend/plot/logical_coordinate.h"

#include <cmath>

namespace wysk {

int saturatedLogical(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLimit = kLogicalLimit;
    if (value >= kLimit) {
        return kLogicalLimit;
    }
    if (value <= -kLimit) {
        return -kLogicalLimit;
    }
    return static_cast<int>(value);
}

} // namespace wysk
