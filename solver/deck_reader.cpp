/*
 * Walks through the deck text one record at a time, keeping an offset to the next record and a
 * count of those taken. Every read goes through takeRecord, which advances both together so that
 * reported line numbers stay in step with the text. Fixed-column reads cut fields out by position,
 * while free-form reads split records into tokens that remember their line and column. Field
 * conversion errors are caught here and thrown again as DeckError, because the converter knows
 * nothing of where the field stood.
 */
#include "solver/deck_reader.h"

#include "solver/deck_error.h"
#include "solver/fortran_read.h"

#include <cstddef>
#include <utility>

namespace velmor {

namespace {

constexpr int integerWidth = 5;
constexpr int realWidth = 10;
constexpr int realImpliedDecimals = 3;
constexpr int realsPerRecord = 8;
constexpr int titleWidth = 80;

// The characters of columns first..last (1-based) of a record, blanks where
// the record is shorter.
std::string columns(std::string_view record, int first, int last) {
    // Starting from blanks does the padding: columns 6-10 of a 7-character record yield its last
    // two characters and three blanks.
    std::string field(static_cast<std::size_t>(last - first + 1), ' ');
    for (int c = first; c <= last; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        if (i < record.size()) {
            field[static_cast<std::size_t>(c - first)] = record[i];
        }
    }
    return field;
}

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t';
}

} // namespace

DeckReader::DeckReader(std::string text) : text_(std::move(text)) {}

// The position must not lie beyond the end of the text, which callers test first. A last line
// without a line feed leaves it one past the size, hence the >= in atEnd; a final line feed leaves
// it at the size and adds no empty record.
std::string_view DeckReader::recordAt(std::size_t& position) const {
    std::size_t end = text_.find('\n', position);
    if (end == std::string::npos) {
        end = text_.size();
    }
    std::string_view record = std::string_view(text_).substr(position, end - position);
    if (!record.empty() && record.back() == '\r') {
        record.remove_suffix(1);
    }
    position = end + 1;
    return record;
}

// The returned view points into text_, so it stays usable as later records are taken.
std::string_view DeckReader::takeRecord(std::string_view what, int lastColumn) {
    if (atEnd()) {
        throw DeckError(nextLine(), 1, lastColumn,
                        "the deck ends where the " + std::string(what) + " is expected");
    }
    ++taken_;
    return recordAt(next_);
}

// Scans with its own position, so nothing is consumed and the line count stays as it was.
bool DeckReader::onlyBlankRecordsLeft() const {
    for (std::size_t position = next_; position < text_.size();) {
        if (recordAt(position).find_first_not_of(" \t") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string DeckReader::readTitle(std::string_view what) {
    return columns(takeRecord(what, titleWidth), 1, titleWidth);
}

std::vector<int> DeckReader::readIntegers(int count, std::string_view what) {
    // Must be taken before takeRecord, which moves nextLine on to the following record.
    const int line = nextLine();
    const std::string_view record = takeRecord(what, count * integerWidth);
    std::vector<int> values;
    for (int k = 1; k <= count; ++k) {
        const int first = integerWidth * (k - 1) + 1;
        const int last = integerWidth * k;
        try {
            values.push_back(readIntegerField(columns(record, first, last)));
        } catch (const FieldKindError& e) {
            throw DeckError(line, first, last, std::string(what) + ": " + e.what());
        }
    }
    return values;
}

std::vector<double> DeckReader::readReals(int count, std::string_view what) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    // A list longer than eight continues on further records: 10 values take eight fields from the
    // first and two from the second, whose remaining columns are ignored. A count of 0 takes no
    // record.
    while (static_cast<int>(values.size()) < count) {
        const int line = nextLine();
        const std::string_view record = takeRecord(what, realsPerRecord * realWidth);
        for (int k = 1; k <= realsPerRecord && static_cast<int>(values.size()) < count; ++k) {
            const int first = realWidth * (k - 1) + 1;
            const int last = realWidth * k;
            try {
                values.push_back(readRealField(columns(record, first, last), realImpliedDecimals));
            } catch (const FieldKindError& e) {
                throw DeckError(line, first, last, std::string(what) + ": " + e.what());
            }
        }
    }
    return values;
}

// Returns exactly the count asked for or throws at the end of the deck. For three values, "1.0,
// 2.0" followed by "3.0 4.0" gives 1.0, 2.0 and 3.0, and the 4.0 is lost with its record. Blank
// records are passed over, and a run of separators counts as one, so "3,,4" holds two values and
// no empty one.
std::vector<DeckReader::Token> DeckReader::takeFreeTokens(int count, std::string_view what) {
    std::vector<Token> tokens;
    tokens.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(tokens.size()) < count) {
        const int line = nextLine();
        const std::string_view record = takeRecord(what, titleWidth);
        std::size_t pos = 0;
        while (static_cast<int>(tokens.size()) < count) {
            while (pos < record.size() && isSeparator(record[pos])) {
                ++pos;
            }
            if (pos >= record.size()) {
                break;
            }
            const std::size_t start = pos;
            while (pos < record.size() && !isSeparator(record[pos])) {
                ++pos;
            }
            tokens.push_back(
                {record.substr(start, pos - start), line, static_cast<int>(start) + 1});
        }
    }
    return tokens;
}

int DeckReader::readFreeInteger(std::string_view what) {
    const Token t = takeFreeTokens(1, what).front();
    try {
        return readIntegerField(t.text);
    } catch (const FieldKindError& e) {
        // A three-character token at column 6 ends at 6 + 3 - 1 = 8; a tab before it counts as one
        // column.
        throw DeckError(t.line, t.firstColumn, t.firstColumn + static_cast<int>(t.text.size()) - 1,
                        std::string(what) + ": " + e.what());
    }
}

std::vector<double> DeckReader::readFreeReals(int count, std::string_view what) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (const Token& t : takeFreeTokens(count, what)) {
        try {
            values.push_back(readRealField(t.text, 0));
        } catch (const FieldKindError& e) {
            throw DeckError(t.line, t.firstColumn,
                            t.firstColumn + static_cast<int>(t.text.size()) - 1,
                            std::string(what) + ": " + e.what());
        }
    }
    return values;
}

} // namespace velmor
