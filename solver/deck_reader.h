#pragma once
// Sequential reading of the deck's fixed-column records (card images).
//
// A record is one line; LF and CR LF line ends are both accepted. A record
// shorter than its format reads as if padded with blanks; characters beyond
// the columns a format covers are ignored. Every read that cannot be done
// throws DeckError naming the line and the columns: a field that does not fit
// its kind, or the end of the deck where a record is still needed.

#include <string>
#include <string_view>
#include <vector>

namespace velmor {

class DeckReader {
public:
    explicit DeckReader(std::string text);

    // True when no record is left to read.
    bool atEnd() const { return next_ >= text_.size(); }
    // Line number (1-based) of the record the next read starts at.
    int nextLine() const { return taken_ + 1; }
    void rewind() {
        next_ = 0;
        taken_ = 0;
    }
    // True when every record left holds blanks only (or none is left).
    bool onlyBlankRecordsLeft() const;

    // Columns 1-80 of the next record, padded with blanks to 80 characters.
    // `what` names the record in the message when the deck has ended.
    std::string readTitle(std::string_view what);

    // `count` I5 fields from the next record (field k in columns 5k-4..5k).
    std::vector<int> readIntegers(int count, std::string_view what);

    // `count` D10.3 fields, eight per record, starting on a new record.
    std::vector<double> readReals(int count, std::string_view what);

    // Free-form values separated by blanks or commas; a read takes as many
    // values as it needs, continuing onto following records, and skips the
    // rest of the record it ends in.
    int readFreeInteger(std::string_view what);
    std::vector<double> readFreeReals(int count, std::string_view what);

private:
    struct Token {
        std::string_view text;
        int line;
        int firstColumn;
    };

    // The record starting at position (without its line end); position
    // moves to the start of the next one.
    std::string_view recordAt(std::size_t& position) const;
    std::string_view takeRecord(std::string_view what, int lastColumn);
    std::vector<Token> takeFreeTokens(int count, std::string_view what);

    // The deck's text; records are found as they are read, so that a deck
    // of many short lines takes no more storage than its bytes.
    std::string text_;
    std::size_t next_ = 0; // offset of the next record
    int taken_ = 0;        // records read so far
};

} // namespace velmor
