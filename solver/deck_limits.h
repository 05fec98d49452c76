#pragma once
// Limits on what one data set may ask for. Beyond them the run is refused
// with a message instead of trying to obtain storage the machine cannot give
// or a Gauss-Legendre rule whose set-up alone would take hours.

#include <cstdint>

namespace velmor {

// Largest number of 8-byte values a data set may need in all its arrays
// together (coordinates, concentrations, y and z tables, eigen data, rates):
// 2^28 values, that is 2 GiB.
inline constexpr std::int64_t maxStoredValues = std::int64_t{1} << 28;

// Largest number of Gauss-Legendre points (the nodes cost NGL^2 operations
// per Newton step; 10000 points take well under a second).
inline constexpr int maxGaussLegendrePoints = 10000;

// Largest number of observation points NP of an observation-point run: a
// well costs NGL quadrature times at every output time, so a million of them
// already take hours, and a count beyond it is a mistyped deck rather than a
// site.
inline constexpr int maxObservationPoints = 1000000;

// Largest deck file: a million observation points take some 40 MB, and the
// line numbers of the messages stay within an int.
inline constexpr std::int64_t maxDeckBytes = std::int64_t{1} << 30;

} // namespace velmor
