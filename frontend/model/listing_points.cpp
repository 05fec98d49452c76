/*
 * Scans a listing line by line from its results heading and keeps the lines that have the exact
 * shape of a point line. Everything else is skipped silently, so the final count is what reveals a
 * missing or surplus point.
 */
#include "frontend/model/listing_points.h"

#include <optional>

#include "frontend/model/number_text.h"

namespace wysk {

namespace {

constexpr std::size_t kFieldWidth = 12;
constexpr std::size_t kPointFields = 5;

// Trailing blanks go as well as the carriage return, because pointLine compares the exact length.
std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return line;
}

// The five fields of a point line, or nothing for any other line.
std::optional<ListingPoint> pointLine(std::string_view line) {
    // Five fields of 12 characters make 60; the fields are cut by column, so they need no blank
    // between them.
    if (line.size() != kFieldWidth * kPointFields) {
        return std::nullopt;
    }
    double values[kPointFields] = {};
    for (std::size_t k = 0; k < kPointFields; ++k) {
        const std::optional<double> value =
            parseSolverNumber(line.substr(k * kFieldWidth, kFieldWidth));
        if (!value) {
            // A line of 60 characters that is not all numbers, such as a warning, ends up here and
            // is passed over.
            return std::nullopt;
        }
        values[k] = *value;
    }
    return ListingPoint{values[0], values[1], values[2], values[3], values[4]};
}

} // namespace

Result<std::vector<ListingPoint>> parseListingPoints(std::string_view text, std::size_t timeCount,
                                                     std::size_t pointCount,
                                                     const std::string& name) {
    const auto heading = text.find("COMPUTATIONAL RESULTS");
    if (heading == std::string_view::npos) {
        return Status::failure(name + " holds no results");
    }
    text.remove_prefix(heading);
    std::vector<ListingPoint> points;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (const auto point = pointLine(withoutLineEnd(text.substr(0, end)))) {
            points.push_back(*point);
        }
        // A last line without a line break must be handled apart: npos + 1 wraps to 0, nothing
        // would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    // For example, 3 times of 4 points need exactly 12 lines.
    const std::size_t expected = timeCount * pointCount;
    if (points.size() != expected) {
        return Status::failure(name + " holds " + std::to_string(points.size()) +
                               " point values, expected " + std::to_string(expected) + " (" +
                               std::to_string(timeCount) + " times of " +
                               std::to_string(pointCount) + " points)");
    }
    return points;
}

} // namespace wysk
