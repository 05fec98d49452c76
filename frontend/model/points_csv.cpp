#include "frontend/model/points_csv.h"

#include <array>
#include <string_view>

#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

constexpr std::array<const char*, 4> kColumnNames = {"x", "y", "z", "measured concentration"};

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(trimBlanks(line.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(comma + 1);
    }
}

// Spreadsheets quote fields at will: "75" stands for 75.
std::string_view unquoted(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        return trimBlanks(field.substr(1, field.size() - 2));
    }
    return field;
}

} // namespace

Result<std::vector<MeasuredPoint>> parsePointsCsv(const std::string& text,
                                                  const std::string& name) {
    std::vector<MeasuredPoint> points;
    std::string_view rest = text;
    // A byte-order mark from spreadsheet exports is not part of the first field.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    int lineNumber = 0;
    bool firstContentLine = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimBlanks(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        const auto fields = splitFields(line);
        const bool header = firstContentLine && !parseStrictFloat(unquoted(fields.front()));
        firstContentLine = false;
        if (header) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            return Result<std::vector<MeasuredPoint>>::failure(
                name + " line " + std::to_string(lineNumber) + ": " + what);
        };
        if (fields.size() != kColumnNames.size()) {
            return fail("expected 4 values (x, y, z, measured concentration), found " +
                        std::to_string(fields.size()));
        }
        std::array<float, 4> values{};
        for (std::size_t c = 0; c < values.size(); ++c) {
            const auto value = parseStrictFloat(unquoted(fields[c]));
            if (!value) {
                return fail(std::string(kColumnNames[c]) + " \"" + std::string(fields[c]) +
                            "\" is not a number");
            }
            values[c] = *value;
        }
        points.push_back({values[0], values[1], values[2], values[3]});
    }
    if (points.empty()) {
        return Status::failure(name + ": no measurement points");
    }
    return points;
}

Result<std::vector<MeasuredPoint>> readPointsCsv(const std::string& path) {
    const Result<std::string> file = readTextFile(path);
    if (!file) {
        return file.status();
    }
    return parsePointsCsv(*file, path);
}

void replaceMeasuredPoints(ProjectState& state, const std::vector<MeasuredPoint>& points) {
    state.measuredCount = static_cast<int>(points.size());
    state.resizeMeasured();
    for (std::size_t k = 0; k < points.size(); ++k) {
        state.measuredX[k] = points[k].x;
        state.measuredY[k] = points[k].y;
        state.measuredZ[k] = points[k].z;
        state.measuredC[k] = points[k].measured;
        state.calculatedC[k] = 0.0f;
    }
}

} // namespace wysk
