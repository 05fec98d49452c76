/*
 * Turns the characters of one deck field into an int or a double, or throws FieldKindError with
 * the field quoted in its message. Integers are copied without their blanks and then parsed. Reals
 * are scanned in place and rebuilt as plain text with an adjusted decimal exponent, so that
 * std::from_chars does the rounding to a double. Both readers refuse characters left over after
 * the number, and no state is kept between calls.
 */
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
        // Only the space character counts as a blank; a tab stays in and makes the field fail as
        // not an integer.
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
    // A lone sign leaves no digits and a second sign stops the run early, so "-" and "1-2" are
    // both refused below.
    std::size_t pos = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const std::string digits = digitsAt(s, pos);
    if (digits.empty() || pos != s.size()) {
        throw FieldKindError(quoted(field) + " is not an integer");
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits carry no sign, so value is never negative and negating it cannot overflow. The
    // range is checked with the sign applied, which lets "-2147483648" through.
    const long long signedValue = s[0] == '-' ? -value : value;
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        signedValue < std::numeric_limits<int>::min() ||
        signedValue > std::numeric_limits<int>::max()) {
        throw FieldKindError(quoted(field) + " is outside the range of an integer");
    }
    return static_cast<int>(signedValue);
}

double readRealField(std::string_view field, int impliedDecimals) {
    // One pass over the field's characters, its blanks left out, composing
    // the value as "whole.fractionEexponent" for std::from_chars: the deck's
    // points give a run hundreds of fields, each read once.
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < field.size() && field[at] == ' ') {
            ++at;
        }
    };
    // The end of the field reads as '\0', which is no digit, sign or point, so the tests below
    // need no bounds check.
    const auto peek = [&] { return at < field.size() ? field[at] : '\0'; };
    // Skipping blanks after each character keeps `at` on a non-blank or at the end, so "1 2.5"
    // reads 12.5.
    const auto take = [&] {
        ++at;
        skipBlanks();
    };
    // Appends the run of digits that starts here; returns how many.
    const auto digitsInto = [&](std::string& out) {
        std::size_t count = 0;
        for (; isDigit(peek()); take(), ++count) {
            out.push_back(peek());
        }
        return count;
    };
    skipBlanks();
    if (at == field.size()) {
        return 0.0;
    }
    const auto notReal = [&] { return FieldKindError(quoted(field) + " is not a real number"); };
    const auto outOfRange = [&] {
        return FieldKindError(quoted(field) + " is outside the range of a real number");
    };
    const bool negative = peek() == '-';
    if (peek() == '+' || peek() == '-') {
        take();
    }
    std::string text;
    text.reserve(field.size() + 16);
    const std::size_t whole = digitsInto(text);
    if (whole == 0) {
        text.push_back('0');
    }
    bool hasPoint = false;
    std::size_t fraction = 0;
    if (peek() == '.') {
        hasPoint = true;
        take();
        text.push_back('.');
        fraction = digitsInto(text);
        // "5." is composed as "5", but hasPoint stays true, so no implied decimals are taken from
        // it.
        if (fraction == 0) {
            text.pop_back();
        }
    }
    if (whole == 0 && fraction == 0) {
        throw notReal();
    }
    long long exponent = 0;
    if (at < field.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        const bool letter = c == 'E' || c == 'D';
        if (letter) {
            take();
        }
        bool exponentNegative = false;
        if (peek() == '+' || peek() == '-') {
            exponentNegative = peek() == '-';
            take();
        } else if (!letter) {
            // Without a letter only a sign can open an exponent; anything else here is a stray
            // character.
            throw notReal();
        }
        bool tooLarge = false;
        std::size_t digits = 0;
        // Once past 100000 the exponent stops growing, so a long run of digits cannot overflow it.
        // The loop still consumes the digits, so a stray character after them is reported as not a
        // real number rather than as out of range.
        for (; isDigit(peek()); take(), ++digits) {
            tooLarge = tooLarge || exponent > 100000;
            exponent = tooLarge ? exponent : 10 * exponent + (peek() - '0');
        }
        if (digits == 0 || at != field.size()) {
            throw notReal();
        }
        if (tooLarge || exponent > 100000) {
            throw outOfRange();
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    // Without a point the last `impliedDecimals` digits are decimals.
    if (!hasPoint) {
        // This holds with a written exponent too: "15E2" with three implied decimals becomes
        // "15e-1" and reads 1.5.
        exponent -= impliedDecimals;
    }
    char exponentText[24] = {'e'};
    const auto written =
        std::to_chars(exponentText + 1, exponentText + sizeof exponentText, exponent);
    text.append(exponentText, written.ptr);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw outOfRange();
    }
    // The sign was kept out of the composed text and is applied last.
    return negative ? -value : value;
}

} // namespace velmor
