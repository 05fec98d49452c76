#pragma once
// Readers for the field kinds of the input deck. Each takes the characters of
// one field (or one free-form value) and throws FieldKindError with a
// sentence for the user when they do not form a value of the kind.
//
//   I5     optionally signed integer anywhere in the field, blanks ignored,
//          all blanks read 0
//   D10.3  optionally signed real, optional point, optional exponent (E, D
//          or a bare sign: "1.5E3", "1.5D3", "1.5+3"), blanks ignored, all
//          blanks read 0.0; without a point the last three digits are
//          decimals ("1234" reads 1.234, "5" reads 0.005)
//   free   a real as written, without implied decimals ("5" reads 5.0)
//
// Conversion goes through std::from_chars, never the user's locale.

#include <stdexcept>
#include <string_view>

namespace velmor {

class FieldKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An integer field; blanks anywhere are ignored. Values outside the 32-bit
// range are refused.
int readIntegerField(std::string_view field);

// A real field with `impliedDecimals` decimals when no point is written
// (3 for the deck's D10.3 fields, 0 for free-form values).
double readRealField(std::string_view field, int impliedDecimals);

} // namespace velmor
