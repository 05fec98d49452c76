#include "solver/fortran_write.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Writes `text` right-justified in `width` characters at `at`, or asterisks
// when it does not fit; returns the end of the field.
char* placed(char* at, const char* text, int length, int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    if (length > width) {
        std::memset(at, '*', w);
        return at + w;
    }
    const std::size_t n = static_cast<std::size_t>(length);
    std::memset(at, ' ', w - n);
    std::memcpy(at + (w - n), text, n);
    return at + w;
}

char* asterisks(char* at, int width) {
    std::memset(at, '*', static_cast<std::size_t>(width));
    return at + width;
}

// A field of `width` characters written by put(at).
template <class Put> std::string field(int width, Put put) {
    std::string text(static_cast<std::size_t>(width), ' ');
    put(text.data());
    return text;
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

// Powers of ten 10^e, e = minPower..maxPower, each within a few units in
// the last place (formed in extended precision while compiling).
constexpr int minPower = -308;
constexpr int maxPower = 300;
constexpr auto powersOfTen = [] {
    std::array<double, maxPower - minPower + 1> table{};
    long double up = 1.0L;
    for (int e = 0; e <= maxPower; ++e) {
        table[static_cast<std::size_t>(e - minPower)] = static_cast<double>(up);
        up *= 10.0L;
    }
    long double down = 1.0L;
    for (int e = 0; e >= minPower; --e) {
        table[static_cast<std::size_t>(e - minPower)] = static_cast<double>(1.0L / down);
        down *= 10.0L;
    }
    return table;
}();

// Values below this are left to the exact digits (their scaling power would
// leave the table).
constexpr double quickDigitsFloor = 1.0e-290;
// Most significant digits the quick path forms.
constexpr int quickDigitsMost = 9;

// Whole powers of ten 10^0 .. 10^quickDigitsMost.
constexpr std::array<std::uint32_t, quickDigitsMost + 1> wholePowersOfTen{
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The first `kept` significant digits of a > 0, rounded half away from zero,
// from one product a*10^s in double arithmetic: `value` receives them as a
// whole number of `kept` digits and `exponent` the decimal exponent of the
// first. The product is within a few units in its last place of the exact
// a*10^s, far less than the margin kept around a rounding midpoint (and
// around the point where the rounded digits reach a new decade); inside the
// margin, where the product cannot decide, returns false and the exact
// digits must decide.
// Inlined into each field writer, where `kept` is a constant.
[[gnu::always_inline]] inline bool quickSignificantDigits(double a, int kept, std::uint32_t& value,
                                                          int& exponent) {
    assert(kept >= 1 && kept <= quickDigitsMost);
    if (!(a >= quickDigitsFloor) || a > 1.0e300) {
        return false;
    }
    // a lies in [2^e2, 2^(e2 + 1)), so its decimal exponent is
    // floor(e2*log10(2)) or one more; 78913/2^18 is log10(2) closely enough
    // for every binary exponent of a double. The choice between the two is
    // made without a branch: it goes either way about as often as not.
    const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    const int low = (e2 * 78913) >> 18;
    const std::uint32_t top = wholePowersOfTen[static_cast<std::size_t>(kept)];
    const double carry = static_cast<double>(top) - 0.5;
    const double first = a * powersOfTen[static_cast<std::size_t>(kept - 1 - low - minPower)];
    const int up = first > carry ? 1 : 0;
    const int E = low + up;
    // One decade down: a*10^(s - 1) as first*0.1, a few units in the last
    // place further from exact, still far inside the margin.
    const double v = up != 0 ? first * 0.1 : first;
    const auto whole = static_cast<std::int64_t>(v);
    const double fraction = v - static_cast<double>(whole);
    const std::int64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
    const double margin = first * 1.0e-12;
    const bool undecided = (std::fabs(first - carry) <= margin) |
                           (std::fabs(fraction - 0.5) <= margin) | (rounded >= top) |
                           (rounded < top / 10);
    if (undecided) {
        return false;
    }
    value = static_cast<std::uint32_t>(rounded);
    exponent = E;
    return true;
}

// The three-digit groups "000" .. "999".
constexpr auto digitTriples = [] {
    std::array<char, 3000> table{};
    for (std::size_t n = 0; n < 1000; ++n) {
        table[3 * n] = static_cast<char>('0' + n / 100);
        table[3 * n + 1] = static_cast<char>('0' + n / 10 % 10);
        table[3 * n + 2] = static_cast<char>('0' + n % 10);
    }
    return table;
}();

// Writes the `count` digits of `value` < 10^count (leading zeros included) at `at`.
char* putDigits(char* at, std::uint32_t value, int count) {
    assert(count >= 1 && count <= quickDigitsMost);
    int left = count;
    for (; left > 3; left -= 3) {
        std::memcpy(at + left - 3, digitTriples.data() + 3 * (value % 1000), 3);
        value /= 1000;
    }
    assert(value < 1000);
    const char* first = digitTriples.data() + 3 * value + (3 - left);
    for (int i = 0; i < left; ++i) {
        at[i] = first[i];
    }
    return at + count;
}

// The common case of the E forms: zero, or a finite value whose digits the
// quick path decides and whose exponent has at most two digits, written
// whole into the field (`lead` digits before the point, 0 for the "0." form,
// `kept` digits in all). Returns nullptr, having written nothing, otherwise.
char* putQuickE(char* at, double value, int width, int kept, int lead) {
    if (kept < 1 || kept > quickDigitsMost) {
        return nullptr;
    }
    std::uint32_t digits = 0;
    int exponent = 0; // a zero is written with zero digits and exponent
    if (value != 0.0) {
        int E = 0;
        if (!quickSignificantDigits(std::fabs(value), kept, digits, E)) {
            return nullptr;
        }
        exponent = lead == 0 ? E + 1 : E;
    }
    const bool negative = value < 0.0;
    const int length = (negative ? 1 : 0) + (lead == 0 ? 2 : 1) + kept + 4;
    if (exponent < -99 || exponent > 99 || length > width) {
        return nullptr;
    }
    char* p = at;
    for (int i = length; i < width; ++i) {
        *p++ = ' ';
    }
    if (negative) {
        *p++ = '-';
    }
    if (lead == 0) {
        *p++ = '0';
        *p++ = '.';
        p = putDigits(p, digits, kept);
    } else {
        const std::uint32_t rest = digits % wholePowersOfTen[static_cast<std::size_t>(kept - 1)];
        *p++ =
            static_cast<char>('0' + digits / wholePowersOfTen[static_cast<std::size_t>(kept - 1)]);
        *p++ = '.';
        p = putDigits(p, rest, kept - 1);
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    return putDigits(p, static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent), 2);
}

char* nonFinite(char* at, double value, int width) {
    const char* text = std::isnan(value) ? "NaN"
                       : value < 0.0     ? (width >= 9 ? "-Infinity" : "-Inf")
                                         : (width >= 9 ? "Infinity" : "Inf");
    return placed(at, text, static_cast<int>(std::strlen(text)), width);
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

// The fields of the listing's and concentration file's long runs of numbers,
// E12.3 and 1P E12.3, written whole: "   0.dddE+ee" or "   d.dddE+ee", a
// minus sign in the third column. Returns nullptr, having written nothing,
// where the quick digits cannot decide or the exponent has three digits.
// The characters go straight to their places in the text (a field formed
// aside and then copied over would be read back wide right after being
// written narrow, which processors cannot forward and make wait for).
[[gnu::always_inline]] inline char* putE12Point3(char* at, double value, bool scaled) {
    std::uint32_t digits = 0;
    int exponent = 0; // a zero is written with zero digits and exponent
    if (value != 0.0) {
        int E = 0;
        if (!quickSignificantDigits(std::fabs(value), scaled ? 4 : 3, digits, E)) {
            return nullptr;
        }
        exponent = scaled ? E : E + 1;
        if (exponent < -99 || exponent > 99) {
            return nullptr;
        }
    }
    at[0] = ' ';
    at[1] = ' ';
    at[2] = value < 0.0 ? '-' : ' ';
    at[3] = static_cast<char>('0' + (scaled ? digits / 1000 : 0));
    at[4] = '.';
    std::memcpy(at + 5, digitTriples.data() + 3 * (scaled ? digits % 1000 : digits), 3);
    at[8] = 'E';
    at[9] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::memcpy(at + 10, digitTriples.data() + 3 * magnitude + 1, 2);
    return at + 12;
}

} // namespace

std::string formatI(long long value, int width) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return field(
        width, [&](char* at) { placed(at, buffer, static_cast<int>(result.ptr - buffer), width); });
}

char* putE(char* at, double value, int width, int decimals) {
    if (width == 12 && decimals == 3) {
        if (char* end = putE12Point3(at, value, false)) {
            return end;
        }
    }
    if (char* end = putQuickE(at, value, width, decimals, 0)) {
        return end;
    }
    if (!std::isfinite(value)) {
        return nonFinite(at, value, width);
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
        return asterisks(at, width);
    }
    // The leading zero is optional and dropped when the field is too narrow.
    if (length > width) {
        std::memmove(out + zeroAt, out + zeroAt + 1, static_cast<std::size_t>(length - zeroAt - 1));
        --length;
    }
    return placed(at, out, length, width);
}

char* putScaledE(char* at, double value, int width, int decimals) {
    if (width == 12 && decimals == 3) {
        if (char* end = putE12Point3(at, value, true)) {
            return end;
        }
    }
    if (char* end = putQuickE(at, value, width, decimals + 1, 1)) {
        return end;
    }
    if (!std::isfinite(value)) {
        return nonFinite(at, value, width);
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
        return asterisks(at, width);
    }
    return placed(at, out, length, width);
}

char* putF(char* at, double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(at, value, width);
    }
    const double a = std::fabs(value);
    // Far beyond any field width: no need to print the digits.
    if (a >= 1.0e300) {
        return asterisks(at, width);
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
    return placed(at, out, length, width);
}

std::string formatE(double value, int width, int decimals) {
    return field(width, [&](char* at) { putE(at, value, width, decimals); });
}

std::string formatScaledE(double value, int width, int decimals) {
    return field(width, [&](char* at) { putScaledE(at, value, width, decimals); });
}

std::string formatF(double value, int width, int decimals) {
    return field(width, [&](char* at) { putF(at, value, width, decimals); });
}

std::string formatShortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace velmor
