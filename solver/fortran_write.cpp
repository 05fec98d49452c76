#include "solver/fortran_write.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velmor {

namespace {

// Extra digits printed beyond the ones kept when the rounding digit alone
// cannot decide: enough that the exact decimal expansion of any double
// settles it (a double differs from a rounding tie of these short forms far
// above the 30th further digit).
constexpr int guardDigits = 30;

// Longest text a field is composed in before it is fitted to its width.
constexpr int composeSize = 400;

std::string asterisks(int width) {
    return std::string(static_cast<std::size_t>(width), '*');
}

std::string fitted(const char* text, int length, int width) {
    if (length > width) {
        return asterisks(width);
    }
    std::string field(static_cast<std::size_t>(width), ' ');
    std::memcpy(field.data() + (width - length), text, static_cast<std::size_t>(length));
    return field;
}

// Decimal digits of a value, without point or sign.
struct Digits {
    char text[composeSize];
    int count = 0;
    int exponent = 0; // scientific form: value = d1.d2d3... * 10^exponent
};

// Prints a >= 0 in `form` with `precision` digits (-1: the shortest digits
// that read back as a).
void printDigits(double a, std::chars_format form, int precision, Digits& d) {
    char buffer[composeSize];
    const auto result = precision < 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, a, form)
                            : std::to_chars(buffer, buffer + sizeof buffer, a, form, precision);
    d.count = 0;
    d.exponent = 0;
    const char* c = buffer;
    for (; c != result.ptr && *c != 'e'; ++c) {
        if (*c != '.') {
            d.text[d.count++] = *c;
        }
    }
    if (c != result.ptr) {
        std::from_chars(c + (c[1] == '+' ? 2 : 1), result.ptr, d.exponent);
    }
}

// Adds one unit in the last place; returns true when the carry runs out of
// the front ("999" -> "000", true).
bool incrementDigits(Digits& d) {
    for (int i = d.count - 1; i >= 0; --i) {
        if (d.text[i] != '9') {
            ++d.text[i];
            return false;
        }
        d.text[i] = '0';
    }
    return true;
}

// Rounds a >= 0 to `kept` digits after the point, half away from zero. The
// digit after the kept ones, correctly rounded, decides unless it is a 5;
// then the exact expansion decides.
void roundedFixedDigits(double a, int kept, Digits& d) {
    printDigits(a, std::chars_format::fixed, kept + 1, d);
    if (d.text[d.count - 1] == '5') {
        printDigits(a, std::chars_format::fixed, kept + guardDigits, d);
        d.count -= guardDigits - 1;
    }
    const char next = d.text[--d.count];
    if (next >= '5' && incrementDigits(d)) {
        std::memmove(d.text + 1, d.text, static_cast<std::size_t>(d.count));
        d.text[0] = '1';
        ++d.count;
    }
}

// The first `kept` significant digits of a > 0, rounded half away from zero.
//
// The shortest digits that read back as `a` decide the rounding, except when
// they end in a 5 right after the kept digits: a rounding midpoint lies
// within half a unit in the last place of `a` only then, and the exact
// expansion decides. Otherwise no midpoint separates `a` from its shortest
// digits, so both round alike.
void roundedSignificantDigits(double a, int kept, Digits& d) {
    printDigits(a, std::chars_format::scientific, -1, d);
    if (d.count == kept + 1 && d.text[kept] == '5') {
        printDigits(a, std::chars_format::scientific, kept - 1 + guardDigits, d);
    }
    if (d.count <= kept) {
        std::memset(d.text + d.count, '0', static_cast<std::size_t>(kept - d.count));
        d.count = kept;
        return;
    }
    const char next = d.text[kept];
    d.count = kept;
    if (next >= '5' && incrementDigits(d)) {
        d.text[0] = '1';
        ++d.exponent;
    }
}

std::string nonFinite(double value, int width) {
    const char* text = std::isnan(value) ? "NaN"
                       : value < 0.0     ? (width >= 9 ? "-Infinity" : "-Inf")
                                         : (width >= 9 ? "Infinity" : "Inf");
    return fitted(text, static_cast<int>(std::strlen(text)), width);
}

// Appends "E+05", "E-12", or the three-digit form without the letter
// ("+100", "-120"); returns false when the exponent has more digits.
bool appendExponent(int exponent, char* out, int& length) {
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) {
        return false;
    }
    if (magnitude <= 99) {
        out[length++] = 'E';
    }
    out[length++] = exponent < 0 ? '-' : '+';
    if (magnitude > 99) {
        out[length++] = static_cast<char>('0' + magnitude / 100);
    }
    out[length++] = static_cast<char>('0' + magnitude / 10 % 10);
    out[length++] = static_cast<char>('0' + magnitude % 10);
    return true;
}

// The significand's digits of a non-zero value, or zeros for 0.0.
void significand(double value, int count, Digits& d) {
    if (value == 0.0) {
        std::memset(d.text, '0', static_cast<std::size_t>(count));
        d.count = count;
        d.exponent = 0;
        return;
    }
    roundedSignificantDigits(std::fabs(value), count, d);
}

} // namespace

std::string formatI(long long value, int width) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fitted(buffer, static_cast<int>(result.ptr - buffer), width);
}

std::string formatE(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    Digits d;
    significand(value, decimals, d);
    char out[composeSize];
    int length = 0;
    if (value < 0.0) {
        out[length++] = '-';
    }
    const int zeroAt = length;
    out[length++] = '0';
    out[length++] = '.';
    std::memcpy(out + length, d.text, static_cast<std::size_t>(d.count));
    length += d.count;
    if (!appendExponent(value == 0.0 ? 0 : d.exponent + 1, out, length)) {
        return asterisks(width);
    }
    // The leading zero is optional and dropped when the field is too narrow.
    if (length > width) {
        std::memmove(out + zeroAt, out + zeroAt + 1, static_cast<std::size_t>(length - zeroAt - 1));
        --length;
    }
    return fitted(out, length, width);
}

std::string formatScaledE(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    Digits d;
    significand(value, decimals + 1, d);
    char out[composeSize];
    int length = 0;
    if (value < 0.0) {
        out[length++] = '-';
    }
    out[length++] = d.text[0];
    out[length++] = '.';
    std::memcpy(out + length, d.text + 1, static_cast<std::size_t>(decimals));
    length += decimals;
    if (!appendExponent(d.exponent, out, length)) {
        return asterisks(width);
    }
    return fitted(out, length, width);
}

std::string formatF(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    const double a = std::fabs(value);
    // Far beyond any field width: no need to print the digits.
    if (a >= 1.0e300) {
        return asterisks(width);
    }
    Digits d;
    roundedFixedDigits(a, decimals, d);
    const int integerDigits = d.count - decimals;
    bool allZero = true;
    for (int i = 0; i < d.count; ++i) {
        allZero = allZero && d.text[i] == '0';
    }
    char out[composeSize];
    int length = 0;
    if (value < 0.0 && !allZero) {
        out[length++] = '-';
    }
    // A zero integer part is written as "0" when there is room for it.
    const bool dropZero =
        integerDigits == 1 && d.text[0] == '0' && decimals > 0 && length + 2 + decimals > width;
    if (!dropZero) {
        std::memcpy(out + length, d.text, static_cast<std::size_t>(integerDigits));
        length += integerDigits;
    }
    out[length++] = '.';
    std::memcpy(out + length, d.text + integerDigits, static_cast<std::size_t>(decimals));
    length += decimals;
    return fitted(out, length, width);
}

} // namespace velmor
