#pragma once
// Whole-text number parsing for values a user types on the command line or
// keeps in a spreadsheet: surrounding blanks are allowed, anything else that
// is not part of the number makes the text invalid. Locale-independent.

#include <optional>
#include <string_view>

namespace wysk {

// A finite decimal number that fits a 32-bit float ("12.5", "-1e-3", "+7").
std::optional<float> parseStrictFloat(std::string_view text);

// What reading a text as a 32-bit float found: a value, text that is not a
// number (NaN included), or a number beyond the float range (Inf included).
enum class StrictFloat { Valid, NotANumber, OutOfRange };

// As parseStrictFloat, telling why a text has no value; value is set only
// when the text is Valid.
StrictFloat readStrictFloat(std::string_view text, float& value);

// A finite decimal number in double precision, for values such as survey
// coordinates that a float cannot hold to the metre.
std::optional<double> parseStrictDouble(std::string_view text);

// A decimal integer that fits a 32-bit int.
std::optional<int> parseStrictInt(std::string_view text);

// text without leading and trailing blanks, tabs and line-end characters.
std::string_view trimBlanks(std::string_view text);

} // namespace wysk
