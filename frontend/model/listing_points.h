#pragma once
// The concentrations of an observation-point run as its listing vm1.out
// shows them. After the results heading the run writes, at every output time
// and for every point in deck order, one line of five 1P E12.3 fields:
//
//     |   1.117E+02   7.500E+01   0.000E+00   0.000E+00   1.234E+03|
//       time        x           y           z           concentration
//
// The listing keeps four significant digits and every output time, the
// first one too (vm1.con keeps three digits and leaves the first out).
// Warning lines of the series summation may stand between the point lines;
// they are passed over.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/model/result.h"

namespace wysk {

struct ListingPoint {
    double time = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double c = 0.0;
};

// The point lines after "COMPUTATIONAL RESULTS", in listing order; name is
// used in the messages. Fails when the heading is missing or the number of
// point lines is not timeCount * pointCount.
Result<std::vector<ListingPoint>> parseListingPoints(std::string_view text, std::size_t timeCount,
                                                     std::size_t pointCount,
                                                     const std::string& name);

} // namespace wysk
