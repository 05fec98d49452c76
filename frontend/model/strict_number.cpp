/*
 * Turns whole texts into numbers with std::from_chars, after trimming blanks and dropping one
 * leading plus sign. The float functions go through readStrictDouble and narrow afterwards, so
 * text is classified in one place; parseStrictInt follows the same pattern on its own.
 */
#include "frontend/model/strict_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace wysk {

namespace {

// from_chars takes no leading plus sign; a user may well write one.
std::string_view withoutPlus(std::string_view text) {
    // A plus sign followed by another sign stays, so that from_chars rejects "+-5" instead of
    // reading it as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

// The text as a double: NotANumber, OutOfRange beyond the double range (an
// infinity spelled out included), or Valid with number set.
StrictFloat readStrictDouble(std::string_view text, double& number) {
    text = withoutPlus(trimBlanks(text));
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // ptr short of the end means trailing characters, as in "12abc". Out of range is let through
    // here because "1e999" is a well-formed number and is reported as OutOfRange below. from_chars
    // leaves number unchanged on an error, so callers must initialise it.
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
        std::isnan(number)) {
        return StrictFloat::NotANumber;
    }
    if (ec == std::errc::result_out_of_range || !std::isfinite(number)) {
        return StrictFloat::OutOfRange;
    }
    return StrictFloat::Valid;
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<double> parseStrictDouble(std::string_view text) {
    double number = 0.0;
    if (readStrictDouble(text, number) != StrictFloat::Valid) {
        return std::nullopt;
    }
    return number;
}

StrictFloat readStrictFloat(std::string_view text, float& value) {
    double number = 0.0;
    if (const StrictFloat read = readStrictDouble(text, number); read != StrictFloat::Valid) {
        return read;
    }
    // Checked before the cast, since converting a double beyond the float range is undefined; 1e39
    // stops here.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        return StrictFloat::OutOfRange;
    }
    value = static_cast<float>(number);
    return StrictFloat::Valid;
}

std::optional<float> parseStrictFloat(std::string_view text) {
    float value = 0.0f;
    if (readStrictFloat(text, value) != StrictFloat::Valid) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseStrictInt(std::string_view text) {
    text = withoutPlus(trimBlanks(text));
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "2.5" fails because parsing stops at the point, and 2147483648 fails through ec.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace wysk
