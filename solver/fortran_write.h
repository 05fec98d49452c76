#pragma once
// Writers for the fixed-width number fields of the listing and the
// concentration file, in the forms of the solver's edit descriptors:
//
//   formatI(v, 5)          I5        "   42"
//   formatE(v, 12, 4)      E12.4     "  0.1234E+01"   (significand 0.dddd)
//   formatE(v, 12, 3)      E12.3     "   0.123E+01"
//   formatScaledE(v, 12, 3) 1P E12.3 "   1.234E+00"   (one non-zero digit before the point)
//   formatF(v, 12, 0)      F12.0     "        100."
//   formatF(v, 10, 2)      F10.2     "     12.50"
//
// All fields are right-justified. Exponents of three digits drop the letter
// E ("0.123+100", "1.000-120"); a value that does not fit its width is
// written as that many asterisks. Digits are rounded to nearest with exact
// ties away from zero; a value whose printed digits are all zero is written
// without a sign.
// Only the C locale's digits and point are used, whatever the user's locale.
//
// The put forms write the same field into a caller's buffer: exactly
// `width` characters at `at`, returning at + width. They serve the listing's
// and concentration file's long runs of numbers, composed in one buffer
// without a string per field. Most values take their digits from one
// scaled product; values within a hair of a rounding midpoint get the exact
// decimal expansion, so both forms give the correctly rounded digits.

#include <string>

namespace velmor {

std::string formatI(long long value, int width);
std::string formatE(double value, int width, int decimals);
std::string formatScaledE(double value, int width, int decimals);
std::string formatF(double value, int width, int decimals);
// The shortest text that reads back as value ("-1.5", "1e+300"), for
// messages that quote a value as read or computed.
std::string formatShortest(double value);

char* putE(char* at, double value, int width, int decimals);
char* putScaledE(char* at, double value, int width, int decimals);
char* putF(char* at, double value, int width, int decimals);

} // namespace velmor
