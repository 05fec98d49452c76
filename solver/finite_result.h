#pragma once
// A computed concentration that is not a finite number (an overflow of the
// release rate's scale, a growth that leaves the range of 8-byte reals)
// ends the run: the value would be meaningless in the listing and in
// vm1.con. The message names the data set by the deck line of its title,
// the node or point and the output step, for example
// "data set at vm1.dat line 2, node (3, 1, 1) at time step 5: the
// concentration is not a finite number (inf)".

#include "solver/data_set.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace velmor {

class NonFiniteResult : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws NonFiniteResult for `value` found at `place` ("node (i, j, l)",
// "point k (x, y, z)") at output step `step` of data set ds.
[[noreturn]] void refuseNonFinite(const DataSet& ds, const std::string& place, int step,
                                  double value);

// The index of the first value of `values` that is not finite, or
// values.size() when all are.
std::size_t firstNonFinite(std::span<const double> values);

} // namespace velmor
