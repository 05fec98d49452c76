// The wells CSV reader on arbitrary bytes. A file is either refused with a
// message that names the file, or read into at least one and at most the
// largest number of wells the measured table holds, every coordinate and
// concentration a finite float. Wells read are written out again as a
// plain x,y,z,concentration file (nine significant digits keep a float's
// bits) and must read back to the same values.

#include "frontend/model/input_limits.h"
#include "frontend/model/points_csv.h"
#include "tests/fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kName = "wells.csv";

std::string plainCsv(const std::vector<wysk::MeasuredPoint>& points) {
    std::string text = "x,y,z,concentration\n";
    for (const wysk::MeasuredPoint& p : points) {
        char line[128];
        std::snprintf(line, sizeof line, "%.9g,%.9g,%.9g,%.9g\n", static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z),
                      static_cast<double>(p.measured));
        text += line;
    }
    return text;
}

bool sameValues(const wysk::MeasuredPoint& a, const wysk::MeasuredPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.measured == b.measured;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = wysk::parsePointsCsv(text, kName);
    if (!read) {
        fuzz::check(read.message().starts_with(kName), "a refusal names the file");
        return 0;
    }
    const std::vector<wysk::MeasuredPoint>& points = *read;
    fuzz::check(!points.empty(), "a file read holds a well");
    fuzz::check(points.size() <= static_cast<std::size_t>(wysk::kMaxMeasuredWells),
                "a file read holds at most the wells the table holds");
    for (const wysk::MeasuredPoint& p : points) {
        fuzz::check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                        std::isfinite(p.measured),
                    "every value read is finite");
    }
    const auto again = wysk::parsePointsCsv(plainCsv(points), kName);
    fuzz::check(again.ok() && again->size() == points.size(), "the wells written out read back");
    for (std::size_t k = 0; k < points.size(); ++k) {
        fuzz::check(sameValues((*again)[k], points[k]), "a well reads back to the same values");
    }
    return 0;
}
