#pragma once
// One z level of the grid run's concentrations, read where the computation
// left them: C(i, j) for the 0-based x index i and y index j, the rows of one
// grid column contiguous and `columnStride` values from one column to the
// next (the columns of all levels are interleaved, column by column).

#include <cstddef>

namespace velmor {

struct LevelValues {
    const double* first = nullptr; // C(0, 0)
    std::size_t columnStride = 0;

    double at(std::size_t i, std::size_t j) const { return first[i * columnStride + j]; }
};

} // namespace velmor
