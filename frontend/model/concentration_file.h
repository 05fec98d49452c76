#pragma once
// Reading the solver's concentration file vm1.con. It holds numbers only, in
// fields of 12 characters; the reader knows from the deck it wrote how many
// to expect:
//
//   grid run         one record per node, x-major:   |   1.234E-03|
//   point run        a block per output time: the time, then per point
//                    x, y, z and the concentration: |   0.750E+02   0.000E+00   0.000E+00
//                    0.999E+04|
//
// Blank lines and line-end characters between records are skipped. A field
// must hold one of the solver's number forms (see parseSolverNumber) whose
// value fits a 32-bit float; anything else fails the reading with
// "NAME line N, field M: 'TEXT' is not a number" (or "... is outside the
// range of the stored values"), and so does text after a record's fields.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/model/result.h"

namespace wysk {

// One record of the first block of a point run.
struct PointConcentration {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float c = 0.0f;
};

// nodeCount values, one per record, node (i, j) at index (i - 1) * ny + j - 1;
// name is used in the messages. Fails when a record is missing, short or
// holds anything but numbers.
Result<std::vector<float>> parseGridConcentrations(std::string_view text, std::size_t nodeCount,
                                                   const std::string& name);

// The first block: the output time record is skipped, then pointCount records
// of four fields. Fails when a record is missing, short or holds anything
// but numbers.
Result<std::vector<PointConcentration>>
parsePointConcentrations(std::string_view text, std::size_t pointCount, const std::string& name);

} // namespace wysk
