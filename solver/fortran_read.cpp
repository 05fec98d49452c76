#include "solver/fortran_read.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace velmor {

namespace {

std::string withoutBlanks(std::string_view field) {
    std::string s;
    for (char c : field) {
        if (c != ' ') {
            s.push_back(c);
        }
    }
    return s;
}

std::string quoted(std::string_view field) {
    std::string text(1, '"');
    text.append(field);
    text.push_back('"');
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits starting at pos; returns them and advances pos.
std::string digitsAt(const std::string& s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && isDigit(s[pos])) {
        ++pos;
    }
    return s.substr(start, pos - start);
}

} // namespace

int readIntegerField(std::string_view field) {
    const std::string s = withoutBlanks(field);
    if (s.empty()) {
        return 0;
    }
    std::size_t pos = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const std::string digits = digitsAt(s, pos);
    if (digits.empty() || pos != s.size()) {
        throw FieldKindError(quoted(field) + " is not an integer");
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const long long signedValue = s[0] == '-' ? -value : value;
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        signedValue < std::numeric_limits<int>::min() ||
        signedValue > std::numeric_limits<int>::max()) {
        throw FieldKindError(quoted(field) + " is outside the range of an integer");
    }
    return static_cast<int>(signedValue);
}

double readRealField(std::string_view field, int impliedDecimals) {
    const std::string s = withoutBlanks(field);
    if (s.empty()) {
        return 0.0;
    }
    const auto notReal = [&] { return FieldKindError(quoted(field) + " is not a real number"); };
    std::size_t pos = 0;
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') {
        ++pos;
    }
    const std::string whole = digitsAt(s, pos);
    bool hasPoint = false;
    std::string fraction;
    if (pos < s.size() && s[pos] == '.') {
        hasPoint = true;
        ++pos;
        fraction = digitsAt(s, pos);
    }
    if (whole.empty() && fraction.empty()) {
        throw notReal();
    }
    long long exponent = 0;
    if (pos < s.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
        const bool letter = c == 'E' || c == 'D';
        if (letter) {
            ++pos;
        }
        bool exponentNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            exponentNegative = s[pos] == '-';
            ++pos;
        } else if (!letter) {
            throw notReal();
        }
        const std::string e = digitsAt(s, pos);
        if (e.empty() || pos != s.size()) {
            throw notReal();
        }
        const auto [end, ec] = std::from_chars(e.data(), e.data() + e.size(), exponent);
        if (ec != std::errc() || end != e.data() + e.size() || exponent > 100000) {
            throw FieldKindError(quoted(field) + " is outside the range of a real number");
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    // Without a point the last `impliedDecimals` digits are decimals.
    if (!hasPoint) {
        exponent -= impliedDecimals;
    }
    const std::string text = (whole.empty() ? "0" : whole) +
                             (fraction.empty() ? "" : "." + fraction) + "e" +
                             std::to_string(exponent);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw FieldKindError(quoted(field) + " is outside the range of a real number");
    }
    return negative ? -value : value;
}

} // namespace velmor
