/*
 * Turns CSV text into measured points and copies such points into the project's arrays. The parser
 * goes through the text line by line, guided by a list that says what each field position holds:
 * it starts as the default order, and a header replaces it or a first row of five fields extends
 * it. The first error ends the parse with a message naming the place. Storing the points is a
 * separate call, so a file that fails to parse leaves the project as it was.
 */
#include "frontend/model/points_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "frontend/model/input_limits.h"
#include "frontend/model/project_state.h"
#include "frontend/model/strict_number.h"
#include "frontend/model/text_file.h"

namespace wysk {

namespace {

// What a column of the file holds.
enum class Column { X, Y, Z, Measured, Well, Time };
// Equals the number of Column values, since a header may name each of them once at most. A new
// column needs this number, columnName, recognisedColumn and the list of checks in headerColumns
// changed together.
constexpr std::size_t kMostColumns = 6;

const char* columnName(Column column) {
    switch (column) {
    case Column::X:
        return "x";
    case Column::Y:
        return "y";
    case Column::Z:
        return "z";
    case Column::Measured:
        return "measured concentration";
    case Column::Well:
        return "well name";
    case Column::Time:
        return "time";
    }
    return "";
}

// Empty fields are kept: "1,,3" gives three fields and "1," gives two. The number of fields is
// thus the number of commas plus one, which is how parsePointsCsv counts them beforehand. The
// views point into the line and hold no text of their own.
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
    // The size test keeps a single quote character from serving as both the opening and the
    // closing one.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        return trimBlanks(field.substr(1, field.size() - 2));
    }
    return field;
}

// The name of a header column without its unit, in lower case: "X_m" and
// "x (m)" are "x", "TCE_ugL" is "tce".
std::string baseName(std::string_view header) {
    // Without any of these separators find_first_of gives npos, and substr then takes the whole
    // header.
    const std::string_view name = header.substr(0, header.find_first_of("_ ([{"));
    std::string base;
    for (const char ch : name) {
        // tolower is defined only for unsigned char values and EOF, so bytes above 127 have to be
        // cast first.
        base += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return base;
}

// Matches whole names only. No match is not yet an error, because headerColumns may still take the
// column for the concentration.
std::optional<Column> recognisedColumn(const std::string& base) {
    if (base == "x") {
        return Column::X;
    }
    if (base == "y") {
        return Column::Y;
    }
    if (base == "z") {
        return Column::Z;
    }
    if (base == "well" || base == "name" || base == "id") {
        return Column::Well;
    }
    if (base == "t" || base == "time") {
        return Column::Time;
    }
    if (base == "concentration" || base == "conc" || base == "c" || base == "measured") {
        return Column::Measured;
    }
    return std::nullopt;
}

// The columns a header names, in file order; a failure says what is wrong
// with the header (without the line).
Result<std::vector<Column>> headerColumns(const std::vector<std::string_view>& fields) {
    // found runs parallel to fields, and unknown holds the positions in it that are still empty.
    std::vector<std::optional<Column>> found;
    std::vector<std::size_t> unknown;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        found.push_back(recognisedColumn(baseName(unquoted(fields[k]))));
        if (!found.back()) {
            unknown.push_back(k);
        }
    }
    const auto named = [&](Column column) {
        std::size_t count = 0;
        for (const auto& f : found) {
            // An empty optional never equals a Column, so unrecognised fields are not counted.
            count += f == column ? 1 : 0;
        }
        return count;
    };
    const auto quoted = [&](std::size_t k) {
        std::string text(1, '"');
        text.append(unquoted(fields[k]));
        text += '"';
        return text;
    };
    // A concentration column named after its substance (TCE_ugL) is the one
    // column left over.
    if (named(Column::Measured) == 0 && unknown.size() == 1) {
        // For "x,y,z,TCE_ugL" unknown holds only 3, and position 3 becomes the concentration. Two
        // unrecognised names, or one beside a recognised concentration, go on to the failure
        // below.
        found[unknown.front()] = Column::Measured;
        unknown.clear();
    }
    if (!unknown.empty()) {
        std::string names = quoted(unknown.front());
        for (std::size_t k = 1; k < unknown.size(); ++k) {
            names += ", " + quoted(unknown[k]);
        }
        const bool several = unknown.size() > 1;
        return Status::failure(std::string("the header column") + (several ? "s " : " ") + names +
                               (several ? " name" : " names") +
                               " none of x, y, z, the well (well, name or id), the "
                               "concentration (concentration, conc, c or measured) or the "
                               "time (t or time)");
    }
    std::vector<Column> columns;
    // x, y, z and the concentration must occur exactly once, the well name and the time at most
    // once. The fixed order of this list decides which fault is reported first.
    for (const Column column :
         {Column::X, Column::Y, Column::Z, Column::Measured, Column::Well, Column::Time}) {
        const std::size_t count = named(column);
        if (count > 1) {
            return Status::failure("the header names the " + std::string(columnName(column)) + " " +
                                   std::to_string(count) + " times");
        }
        if (count == 0 && column != Column::Well && column != Column::Time) {
            return Status::failure("the header names no " + std::string(columnName(column)) +
                                   " column");
        }
    }
    for (const auto& f : found) {
        // unknown is empty by now, so every entry of found holds a column.
        columns.push_back(*f);
    }
    return columns;
}

// "x, y, z, measured concentration" for the messages on a wrong field count.
std::string columnList(const std::vector<Column>& columns) {
    std::string list;
    for (const Column column : columns) {
        list += (list.empty() ? "" : ", ") + std::string(columnName(column));
    }
    return list;
}

} // namespace

Result<std::vector<MeasuredPoint>> parsePointsCsv(const std::string& text,
                                                  const std::string& name) {
    std::vector<MeasuredPoint> points;
    // The order that applies when no header is found.
    std::vector<Column> columns = {Column::X, Column::Y, Column::Z, Column::Measured};
    std::string_view rest = text;
    // A byte-order mark from spreadsheet exports is not part of the first field.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    int lineNumber = 0;
    bool firstContentLine = true;
    bool headerSeen = false;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimBlanks(rest.substr(0, end));
        // The last line may lack its newline; then the whole rest is taken, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Counted before empty lines are skipped, so that messages give the line number an editor
        // shows.
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        // A line of more fields than a wells file has columns is refused by
        // its count alone, without taking its fields apart.
        const std::size_t fieldCount =
            static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
        // For a line with too many fields only the first is kept, enough for the header test.
        // Nothing may read beyond fields.front() until the count has been checked.
        const std::vector<std::string_view> fields =
            fieldCount <= kMostColumns ? splitFields(line)
                                       : std::vector{trimBlanks(line.substr(0, line.find(',')))};
        const auto fail = [&](const std::string& what) {
            return Result<std::vector<MeasuredPoint>>::failure(
                name + " line " + std::to_string(lineNumber) + ": " + what);
        };
        float first = 0.0f;
        // Only the first line that is not empty can be a header. A number beyond the float range
        // is still a number, so such a line is read as data and its value is reported with its
        // column.
        const bool header = firstContentLine && readStrictFloat(unquoted(fields.front()), first) ==
                                                    StrictFloat::NotANumber;
        firstContentLine = false;
        // Has to come before headerColumns, which would see just the one field kept from such a
        // line.
        if (header && fieldCount > kMostColumns) {
            return fail("the header names " + std::to_string(fieldCount) +
                        " columns; a wells file has at most " + std::to_string(kMostColumns) +
                        " (x, y, z, the concentration, a well name and the time)");
        }
        if (header) {
            Result<std::vector<Column>> named = headerColumns(fields);
            if (!named) {
                return fail(named.message());
            }
            columns = std::move(*named);
            headerSeen = true;
            continue;
        }
        // Tested before the row is read: the table may be filled to exactly kMaxMeasuredWells, and
        // the next line that is not empty is refused.
        if (points.size() == static_cast<std::size_t>(kMaxMeasuredWells)) {
            return fail("more than " + std::to_string(kMaxMeasuredWells) +
                        " measurement points; the measured table holds at most " +
                        std::to_string(kMaxMeasuredWells));
        }
        // Without a header, a fifth column is the time of the sample.
        if (!headerSeen && points.empty() && fieldCount == 5) {
            // points is empty only at the first data row, as a row that fails ends the parse. So
            // the time column is added once at most, and later rows must have five fields as well.
            columns.push_back(Column::Time);
        }
        // From here on fields has one entry per column, because columns never exceeds
        // kMostColumns; this keeps fields[k] below within bounds.
        if (fieldCount != columns.size()) {
            return fail("expected " + std::to_string(columns.size()) + " values (" +
                        columnList(columns) + "), found " + std::to_string(fieldCount));
        }
        MeasuredPoint point;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::string_view field = unquoted(fields[k]);
            // Any text will do as a name. An empty one is allowed, and wellsFromPoints then groups
            // the row by its coordinates.
            if (columns[k] == Column::Well) {
                point.well = std::string(field);
                continue;
            }
            const std::string where = name + " line " + std::to_string(lineNumber) + ", column " +
                                      std::to_string(k + 1) + ": " + columnName(columns[k]) +
                                      " \"" + std::string(field) + "\" ";
            // Tested ahead of the number so that a value such as "<1" gets advice instead of the
            // plain message that it is not a number.
            if (columns[k] == Column::Measured && !field.empty() && field.front() == '<') {
                return Status::failure(where +
                                       "is a non-detect; give the number to use for it instead "
                                       "(for example 0 or the detection limit)");
            }
            float value = 0.0f;
            const StrictFloat read = readStrictFloat(field, value);
            if (read == StrictFloat::NotANumber) {
                return Status::failure(where + "is not a number");
            }
            if (read == StrictFloat::OutOfRange) {
                return Status::failure(where + "is beyond the range of a 32-bit real");
            }
            switch (columns[k]) {
            case Column::X:
                point.x = value;
                break;
            case Column::Y:
                point.y = value;
                break;
            case Column::Z:
                point.z = value;
                break;
            case Column::Time:
                // A time of exactly 0 is accepted.
                if (value < 0.0f) {
                    return Status::failure(where + "is before the release began (below 0)");
                }
                // Tells wellsFromPoints that time holds a real sample time and not just its
                // default of 0.
                point.sampled = true;
                point.time = value;
                break;
            // Only the concentration gets here, since well names have left the loop body above.
            default:
                point.measured = value;
                break;
            }
        }
        points.push_back(std::move(point));
    }
    // Reached by an empty text, by blank lines alone and by a header without rows.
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

// The count is set first because resizeMeasured sizes the arrays by it. Well names and sample
// times have no place in these arrays and are not carried over.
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
