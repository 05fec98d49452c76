/*
 * Looks for the first infinity or NaN in a run of values and turns such a value into an exception
 * that ends the computation with a message saying where and when it arose.
 */
#include "solver/finite_result.h"

#include <cmath>

namespace velmor {

namespace {

std::string shown(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    // Anything that is not NaN is taken to be an infinity, so the sign alone picks the text.
    return v < 0.0 ? "-inf" : "inf";
}

} // namespace

void refuseNonFinite(const DataSet& ds, const std::string& place, int step, double value) {
    // The title record stands right before the integer record.
    throw NonFiniteResult("data set at vm1.dat line " + std::to_string(ds.integerLine - 1) + ", " +
                          place + " at time step " + std::to_string(step) +
                          ": the concentration is not a finite number (" + shown(value) + ")");
}

std::size_t firstNonFinite(std::span<const double> values) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!std::isfinite(values[k])) {
            return k;
        }
    }
    return values.size();
}

} // namespace velmor
