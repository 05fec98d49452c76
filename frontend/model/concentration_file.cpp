#include "frontend/model/concentration_file.h"

#include "frontend/model/number_text.h"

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
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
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

// Field k of a record converted to a 32-bit float.
float field(std::string_view record, std::size_t k) {
    return static_cast<float>(parseSolverNumber(record.substr(k * kFieldWidth, kFieldWidth)));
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
    while (values.size() < nodeCount) {
        if (!reader.next(record)) {
            return Status::failure(missing(name, values.size(), nodeCount, "grid values"));
        }
        if (record.size() < kFieldWidth) {
            return Status::failure(shortRecord(name, reader, 1));
        }
        values.push_back(field(record, 0));
    }
    return values;
}

Result<std::vector<PointConcentration>>
parsePointConcentrations(std::string_view text, std::size_t pointCount, const std::string& name) {
    std::vector<PointConcentration> points;
    RecordReader reader(text);
    std::string_view record;
    if (!reader.next(record)) {
        return Status::failure(name + " holds no results of the observation points");
    }
    while (points.size() < pointCount) {
        if (!reader.next(record)) {
            return Status::failure(missing(name, points.size(), pointCount, "point records"));
        }
        if (record.size() < 4 * kFieldWidth) {
            return Status::failure(shortRecord(name, reader, 4));
        }
        points.push_back({field(record, 0), field(record, 1), field(record, 2), field(record, 3)});
    }
    return points;
}

} // namespace wysk
