/*
 * Turns the solver's fixed-column text into floats. Both parse functions pull records from a
 * RecordReader, check that a record is long enough, then that nothing follows its fields, and then
 * convert the fields. A bad field or trailing text is thrown as a FieldFailure and caught in the
 * parse function, so the caller gets either the full count of values or a failed Status, not a
 * partly filled vector. Reading stops at the expected count; text after that is not looked at.
 */
#include "frontend/model/concentration_file.h"

#include "frontend/model/number_text.h"

#include <cmath>
#include <optional>

namespace wysk {

namespace {

constexpr std::size_t kFieldWidth = 12;

// Walks the records of the file, skipping blank lines.
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : rest_(text) {}

    // The next non-blank record without its line end; false at the end.
    bool next(std::string_view& record) {
        while (!rest_.empty()) {
            const auto end = rest_.find('\n');
            std::string_view line = rest_.substr(0, end);
            // A last line without '\n' gives npos: the rest of the text is the line, and rest_
            // becomes empty, which ends the search. npos + 1 would wrap to 0 and rest_ would never
            // shrink.
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
            // Blank lines count too, so that messages give the line's true position in the file.
            ++line_;
            while (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (line.find_first_not_of(" \t\f\v") != std::string_view::npos) {
                record = line;
                return true;
            }
        }
        return false;
    }

    int line() const { return line_; }

private:
    std::string_view rest_;
    int line_ = 0;
};

// Thrown inside the reader only; the parse functions turn it into their
// failure.
struct FieldFailure {
    std::string reason;
};

// Field k of a record converted to a 32-bit float. A field that is not one of
// the solver's number forms, or whose value the float cannot hold, stops the
// reading: the previous results must not be replaced by rubbish.
float field(std::string_view record, std::size_t k, const std::string& name,
            const RecordReader& reader) {
    // Field 2 starts at column 24. substr throws std::out_of_range for a start past the record's
    // end, so callers must check the record's length first.
    const std::string_view text = record.substr(k * kFieldWidth, kFieldWidth);
    const std::optional<double> value = parseSolverNumber(text);
    const auto fail = [&](const char* what) {
        // The message shows the field without its padding; a field of spaces only is shown as ''.
        const auto first = text.find_first_not_of(' ');
        const std::string_view shown =
            first == std::string_view::npos
                ? std::string_view()
                : text.substr(first, text.find_last_not_of(' ') - first + 1);
        return FieldFailure{name + " line " + std::to_string(reader.line()) + ", field " +
                            std::to_string(k + 1) + ": '" + std::string(shown) + "' " + what};
    };
    if (!value) {
        throw fail("is not a number");
    }
    const auto single = static_cast<float>(*value);
    // 1E+39 fits a double but becomes infinite as a float and is refused here; 1E-50 becomes 0 and
    // passes.
    if (!std::isfinite(single)) {
        throw fail("is outside the range of the stored values");
    }
    return single;
}

// Text after the last field of a record is not something the solver writes.
void checkRecordEnd(std::string_view record, std::size_t fields, const std::string& name,
                    const RecordReader& reader) {
    const std::size_t end = fields * kFieldWidth;
    // Trailing spaces are accepted, but a tab or any other character after the last field is not.
    if (record.size() > end && record.find_first_not_of(' ', end) != std::string_view::npos) {
        throw FieldFailure{name + " line " + std::to_string(reader.line()) + ": '" +
                           std::string(record.substr(end)) + "' follows its " +
                           std::to_string(fields) + " fields of " + std::to_string(kFieldWidth) +
                           " characters"};
    }
}

std::string missing(const std::string& name, std::size_t found, std::size_t expected,
                    const char* what) {
    return name + " holds " + std::to_string(found) + " of the " + std::to_string(expected) + " " +
           what + " the run should have written";
}

std::string shortRecord(const std::string& name, const RecordReader& reader, std::size_t fields) {
    return name + " line " + std::to_string(reader.line()) + ": shorter than its " +
           std::to_string(fields) + " fields of " + std::to_string(kFieldWidth) + " characters";
}

} // namespace

Result<std::vector<float>> parseGridConcentrations(std::string_view text, std::size_t nodeCount,
                                                   const std::string& name) {
    std::vector<float> values;
    values.reserve(nodeCount);
    RecordReader reader(text);
    std::string_view record;
    // A nodeCount of 0 gives an empty result without reading a record.
    while (values.size() < nodeCount) {
        if (!reader.next(record)) {
            return Status::failure(missing(name, values.size(), nodeCount, "grid values"));
        }
        // Must come before field(): a number cut off within its 12 columns could still convert, to
        // a wrong value.
        if (record.size() < kFieldWidth) {
            return Status::failure(shortRecord(name, reader, 1));
        }
        try {
            checkRecordEnd(record, 1, name, reader);
            values.push_back(field(record, 0, name, reader));
        } catch (const FieldFailure& failure) {
            return Status::failure(failure.reason);
        }
    }
    return values;
}

Result<std::vector<PointConcentration>>
parsePointConcentrations(std::string_view text, std::size_t pointCount, const std::string& name) {
    std::vector<PointConcentration> points;
    RecordReader reader(text);
    std::string_view record;
    // The output time record only has to exist; its content is neither converted nor checked.
    if (!reader.next(record)) {
        return Status::failure(name + " holds no results of the observation points");
    }
    while (points.size() < pointCount) {
        if (!reader.next(record)) {
            return Status::failure(missing(name, points.size(), pointCount, "point records"));
        }
        // Four fields need 48 characters, so field() can take each of them in full.
        if (record.size() < 4 * kFieldWidth) {
            return Status::failure(shortRecord(name, reader, 4));
        }
        try {
            checkRecordEnd(record, 4, name, reader);
            // Braces evaluate their elements from left to right, so the leftmost bad field is the
            // one reported.
            points.push_back({field(record, 0, name, reader), field(record, 1, name, reader),
                              field(record, 2, name, reader), field(record, 3, name, reader)});
        } catch (const FieldFailure& failure) {
            return Status::failure(failure.reason);
        }
    }
    return points;
}

} // namespace wysk
