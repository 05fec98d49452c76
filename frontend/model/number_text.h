#pragma once
// Numbers as text, the way every file of the front end writes and reads them.
//
// Printing and reading always use the C locale, whatever locale the user or
// the toolkit has set: a decimal comma would make the files unreadable for
// the solver and for other installations. Exponents of e-formats have at
// least three digits (1.000e+004), the form the project, deck and report
// files have always carried.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wysk {

// printf-style formatting in the C locale. The conversions d i u o x X c s
// f F e E g G and %% are supported; e, E, g and G print exponents of at
// least three digits, and the field width counts the widened exponent.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A float as a user types it: its shortest form that reads back as the same
// float ("-12.5", "100", "0.1" rather than 0.100000001).
std::string shortestText(float value);

// The value as printf's "%<width>.<precision>e" with three exponent digits:
// formatE(750, 12, 3) is "  7.500e+002".
std::string formatE(double value, int width, int precision);

// The standard text-to-double conversion in the C locale: leading white
// space is skipped and the conversion stops at the first character that
// does not fit; text without a number gives 0. When consumed is given it
// receives the number of characters used (0 when nothing was converted).
double parseDouble(std::string_view text, std::size_t* consumed = nullptr);

// A number written by the solver in its 12-character fields, blanks
// around it: the E-format (1.234E-03, 0.365E+03) and the three-digit
// exponent the solver writes without the letter E, the sign following the
// digits directly (1.234-120 is 1.234e-120); a field of asterisks (a value
// too wide for the field) reads as 0. Anything else (other characters,
// tabs, a number without its exponent, NaN or Inf) is no value. A value
// beyond the double range reads as an infinity of its sign.
std::optional<double> parseSolverNumber(std::string_view field);

} // namespace wysk
