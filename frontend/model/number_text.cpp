/*
 * Converts numbers to text and back with '.' as the decimal point, whatever locale the thread
 * uses. Functions that end in printf or strtod hold a CLocaleScope meanwhile; shortestText needs
 * none, as std::to_chars ignores locales. A format string is taken apart into one Conversion at a
 * time, rebuilt as a small pattern and printed alone, which leaves room to widen the exponent of a
 * floating value before it is padded. Solver fields are checked character by character, rewritten
 * with an 'e' and then passed to parseDouble.
 */
#include "frontend/model/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace wysk {

namespace {

// Makes the C locale current for this thread while it lives, so that
// printf and strtod use '.' as the decimal point.
class CLocaleScope {
public:
    // uselocale returns the locale it replaces, so one call both switches and remembers. It acts
    // on the calling thread alone, so a scope must end in the thread that opened it, and nested
    // scopes must end in reverse order.
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    // Created on first use and kept for the life of the program, because a thread may still have
    // it current at any moment.
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

// One conversion of a printf format: "%" flags width "." precision length
// conversion.
struct Conversion {
    std::string flags;
    // -1 means that the format gave none. For the precision this differs from 0: "%f" prints six
    // decimals, "%.0f" prints none.
    int width = -1;
    int precision = -1;
    std::string length;
    char kind = '\0';
};

// Prints into a stack buffer first and repeats the work in the string only when the text is
// longer. The first vsnprintf uses up args, so the copy for the second pass has to be taken before
// it. A failed conversion gives an empty string.
std::string vprint(const char* pattern, va_list args) {
    va_list again;
    va_copy(again, args);
    char buffer[128];
    const int needed = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    std::string out;
    if (needed < 0) {
        va_end(again);
        return out;
    }
    // needed does not count the closing null: 127 characters still fit into the buffer, 128 do
    // not.
    if (static_cast<std::size_t>(needed) < sizeof buffer) {
        out.assign(buffer, static_cast<std::size_t>(needed));
    } else {
        // One character more than the text, for the null that vsnprintf writes; the second resize
        // cuts it off again.
        out.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, again);
        out.resize(static_cast<std::size_t>(needed));
    }
    va_end(again);
    return out;
}

std::string print(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string print(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string out = vprint(pattern, args);
    va_end(args);
    return out;
}

// Puts the parts back into a printf pattern: flags "-", width 8, precision 3 and kind 'f' give
// "%-8.3f", or "%-.3f" without the width.
std::string conversionText(const Conversion& c, bool withWidth) {
    std::string pattern(1, '%');
    pattern += c.flags;
    if (withWidth && c.width >= 0) {
        pattern += std::to_string(c.width);
    }
    if (c.precision >= 0) {
        pattern += '.';
        pattern += std::to_string(c.precision);
    }
    pattern += c.length;
    pattern += c.kind;
    return pattern;
}

// Widens a two-digit exponent ("e+04") to three digits ("e+004").
void widenExponent(std::string& text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size()) {
        return;
    }
    // Skips the letter and the sign. In "7.500e+02" the letter is at 5, so the digits start at 7;
    // two of them are left and one '0' goes in there.
    const std::size_t digits = e + 2;
    if (text.size() - digits < 3) {
        text.insert(digits, 3 - (text.size() - digits), '0');
    }
}

// Pads a converted value to its field width as printf would.
std::string padToWidth(std::string text, const Conversion& c) {
    if (c.width < 0 || text.size() >= static_cast<std::size_t>(c.width)) {
        return text;
    }
    const std::size_t fill = static_cast<std::size_t>(c.width) - text.size();
    // Tested before the '0' flag, because '-' overrides '0' in printf.
    if (c.flags.find('-') != std::string::npos) {
        return text + std::string(fill, ' ');
    }
    // Only digits may be filled up with zeros; "inf" and "nan" get blanks even under the '0' flag.
    const bool finite = text.find_first_of("0123456789") != std::string::npos &&
                        text.find_first_of("ni") == std::string::npos;
    if (c.flags.find('0') != std::string::npos && finite) {
        // Zeros go between sign and digits: "-7.5e+002" in a width of 12 becomes "-0007.5e+002".
        const std::size_t sign = (text[0] == '+' || text[0] == '-' || text[0] == ' ') ? 1 : 0;
        text.insert(sign, fill, '0');
        return text;
    }
    return std::string(fill, ' ') + text;
}

// For "%12.3e" and -12.5 the bare pattern "%.3e" gives "-1.250e+01", widening makes it
// "-1.250e+001", and padToWidth adds one blank. The flags '-' and '0' concern only the padding, so
// they are dropped here and read from the original c there.
std::string formatFloating(const Conversion& c, double value) {
    // Printed without the width, widened, then padded, so that the width
    // counts the three-digit exponent.
    std::string flags;
    for (const char f : c.flags) {
        if (f != '-' && f != '0') {
            flags += f;
        }
    }
    Conversion bare = c;
    bare.flags = flags;
    bare.length.clear();
    std::string text = print(conversionText(bare, false).c_str(), value);
    if (text.find_first_of("nN") == std::string::npos) {
        widenExponent(text);
    }
    return padToWidth(std::move(text), c);
}

// Reads one conversion starting after its '%'; returns the position after it.
const char* readConversion(const char* p, Conversion& c) {
    // strchr also finds the terminating null of its list, so the end of the format must be tested
    // first.
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
        c.flags += *p++;
    }
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        c.width = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            c.width = c.width * 10 + (*p++ - '0');
        }
    }
    if (*p == '.') {
        ++p;
        // A point without digits after it means precision 0, as in printf.
        c.precision = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            c.precision = c.precision * 10 + (*p++ - '0');
        }
    }
    while (*p != '\0' && std::strchr("hlzjt", *p) != nullptr) {
        c.length += *p++;
    }
    // At the end of the format the kind is '\0' and the position stays on the null, so that the
    // loop in vformatC stops there.
    c.kind = *p;
    return *p == '\0' ? p : p + 1;
}

// args is a reference so that each va_arg moves the caller's list on. The type read must match the
// length in the format, otherwise this argument and those after it are misread.
std::string formatInteger(const Conversion& c, va_list& args) {
    const std::string pattern = conversionText(c, true);
    const bool isSigned = c.kind == 'd' || c.kind == 'i';
    if (c.length == "l") {
        return isSigned ? print(pattern.c_str(), va_arg(args, long))
                        : print(pattern.c_str(), va_arg(args, unsigned long));
    }
    if (c.length == "ll" || c.length == "j") {
        return isSigned ? print(pattern.c_str(), va_arg(args, long long))
                        : print(pattern.c_str(), va_arg(args, unsigned long long));
    }
    if (c.length == "z" || c.length == "t") {
        return isSigned ? print(pattern.c_str(), va_arg(args, long))
                        : print(pattern.c_str(), va_arg(args, std::size_t));
    }
    // int and the promoted char and short forms.
    return isSigned ? print(pattern.c_str(), va_arg(args, int))
                    : print(pattern.c_str(), va_arg(args, unsigned int));
}

std::string vformatC(const char* format, va_list& args) {
    std::string out;
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        const char* start = p;
        Conversion c;
        p = readConversion(p + 1, c);
        switch (c.kind) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            out += formatInteger(c, args);
            break;
        case 'c':
            out += print(conversionText(c, true).c_str(), va_arg(args, int));
            break;
        case 's':
            out += print(conversionText(c, true).c_str(), va_arg(args, const char*));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            out += formatFloating(c, va_arg(args, double));
            break;
        default:
            // Not a conversion this program uses: kept as written.
            out.append(start, p);
            break;
        }
    }
    return out;
}

} // namespace

std::string formatC(const char* format, ...) {
    const CLocaleScope scope;
    va_list args;
    va_start(args, format);
    std::string out = vformatC(format, args);
    va_end(args);
    return out;
}

// Without a precision to_chars picks the shortest text that reads back as the same float. That
// takes far fewer than 32 characters, and no null is written, hence the string built from two
// pointers.
std::string shortestText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// With no flags set the text is right-aligned. The width is a minimum: formatE(750, 5, 3) still
// returns all ten characters of "7.500e+002".
std::string formatE(double value, int width, int precision) {
    const CLocaleScope scope;
    Conversion c;
    c.width = width;
    c.precision = precision;
    c.kind = 'e';
    return formatFloating(c, value);
}

double parseDouble(std::string_view text, std::size_t* consumed) {
    const CLocaleScope scope;
    // strtod needs a closing null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (consumed != nullptr) {
        *consumed = static_cast<std::size_t>(end - copy.c_str());
    }
    return value;
}

std::optional<double> parseSolverNumber(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Only blanks are trimmed, so a tab stays in the field and fails the checks below.
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    if (field.find_first_not_of('*') == std::string_view::npos) {
        return 0.0;
    }
    const auto isDigit = [&](std::size_t at) {
        return at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])) != 0;
    };
    const auto skipDigits = [&](std::size_t at) {
        while (isDigit(at)) {
            ++at;
        }
        return at;
    };
    // sign? (digits [. digits*] | . digits) (E sign? digits | sign digits)
    std::size_t at = (field[0] == '+' || field[0] == '-') ? 1 : 0;
    const std::size_t integerEnd = skipDigits(at);
    bool digits = integerEnd > at;
    at = integerEnd;
    if (at < field.size() && field[at] == '.') {
        const std::size_t fractionEnd = skipDigits(at + 1);
        digits = digits || fractionEnd > at + 1;
        at = fractionEnd;
    }
    if (!digits || at == field.size()) {
        return std::nullopt;
    }
    // For "1.234-120" at is 5 here: text becomes "1.234e", takes the '-' and then "120".
    std::string text(field.substr(0, at));
    text += 'e';
    if (field[at] == 'E' || field[at] == 'e') {
        ++at;
        if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
            text += field[at++];
        }
    } else if (field[at] == '+' || field[at] == '-') {
        text += field[at++];
    } else {
        return std::nullopt;
    }
    // The exponent needs a digit and must reach the end of the field: "1.5E" and "1.5E+3x" are
    // refused.
    const std::size_t exponentEnd = skipDigits(at);
    if (exponentEnd == at || exponentEnd != field.size()) {
        return std::nullopt;
    }
    text += field.substr(at);
    return parseDouble(text);
}

} // namespace wysk
