#pragma once
// A problem with the input deck, located by line and columns so that the
// user can find it: "vm1.dat line 3, columns 31-35: KINT must be at least 1".

#include <stdexcept>
#include <string>

namespace velmor {

class DeckError : public std::runtime_error {
public:
    DeckError(int line, int firstColumn, int lastColumn, const std::string& problem)
        : std::runtime_error(problem), line_(line), firstColumn_(firstColumn),
          lastColumn_(lastColumn) {}

    int line() const { return line_; }
    int firstColumn() const { return firstColumn_; }
    int lastColumn() const { return lastColumn_; }

private:
    int line_;
    int firstColumn_;
    int lastColumn_;
};

} // namespace velmor
