#include "solver/fortran_write.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velmor {

namespace {

// Extra digits printed beyond the ones kept: enough that the exact decimal
// expansion of any double decides the rounding (a double differs from a
// rounding tie of these short forms far above the 30th further digit).
constexpr int guardDigits = 30;

std::string fitted(std::string text, int width) {
    if (static_cast<int>(text.size()) > width) {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Adds one unit in the last place of a string of decimal digits; returns
// true when the carry runs out of the front ("999" -> "000", true).
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

struct Significand {
    std::string digits; // exactly the requested number of digits
    int exponent;       // value = d1.d2d3... * 10^exponent
};

// The first `count` significant digits of a > 0, rounded half away from zero.
Significand significantDigits(double a, int count) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1 + guardDigits, a);
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    std::string all;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            all.push_back(c);
        }
    }
    int exponent = std::atoi(buffer + e + 1);
    std::string kept = all.substr(0, static_cast<std::size_t>(count));
    if (all[static_cast<std::size_t>(count)] >= '5' && incrementDigits(kept)) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exponent;
    }
    return {kept, exponent};
}

std::string nonFinite(double value, int width) {
    if (std::isnan(value)) {
        return fitted("NaN", width);
    }
    const char* name = width >= 9 ? "Infinity" : "Inf";
    return fitted(std::string(value < 0.0 ? "-" : "") + name, width);
}

// "E+05", "E-12", or the three-digit form without the letter: "+100", "-120".
std::string exponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    char buffer[16];
    if (magnitude <= 99) {
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    } else {
        std::snprintf(buffer, sizeof buffer, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
    }
    return buffer;
}

bool exponentFits(int exponent) {
    return std::abs(exponent) <= 999;
}

} // namespace

std::string formatI(long long value, int width) {
    return fitted(std::to_string(value), width);
}

std::string formatE(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    const std::string sign = value < 0.0 ? "-" : "";
    std::string digits(static_cast<std::size_t>(decimals), '0');
    int exponent = 0;
    if (value != 0.0) {
        const Significand s = significantDigits(std::fabs(value), decimals);
        digits = s.digits;
        exponent = s.exponent + 1;
    }
    if (!exponentFits(exponent)) {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    const std::string body = "." + digits + exponentText(exponent);
    // The leading zero is optional and dropped when the field is too narrow.
    const std::string full = sign + "0" + body;
    return fitted(static_cast<int>(full.size()) <= width ? full : sign + body, width);
}

std::string formatScaledE(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    const std::string sign = value < 0.0 ? "-" : "";
    std::string digits(static_cast<std::size_t>(decimals) + 1, '0');
    int exponent = 0;
    if (value != 0.0) {
        const Significand s = significantDigits(std::fabs(value), decimals + 1);
        digits = s.digits;
        exponent = s.exponent;
    }
    if (!exponentFits(exponent)) {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    return fitted(sign + digits.substr(0, 1) + "." + digits.substr(1) + exponentText(exponent),
                  width);
}

std::string formatF(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return nonFinite(value, width);
    }
    const double a = std::fabs(value);
    // Far beyond any field width: no need to print the digits.
    if (a >= 1.0e300) {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    std::string text(400, '\0');
    const int n = std::snprintf(text.data(), text.size(), "%.*f", decimals + guardDigits, a);
    text.resize(static_cast<std::size_t>(n));
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    const char next = text[point + 1 + static_cast<std::size_t>(decimals)];
    if (next >= '5' && incrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string integerPart = digits.substr(0, integerDigits);
    const std::string fraction = digits.substr(integerDigits);
    const bool roundsToZero = digits.find_first_not_of('0') == std::string::npos;
    const std::string sign = value < 0.0 && !roundsToZero ? "-" : "";
    // A zero integer part is written as "0" when there is room for it.
    if (integerPart == "0" && decimals > 0 &&
        static_cast<int>(sign.size() + 2 + fraction.size()) > width) {
        integerPart.clear();
    }
    return fitted(sign + integerPart + "." + fraction, width);
}

} // namespace velmor
