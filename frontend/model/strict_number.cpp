#include "frontend/model/strict_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace wysk {

namespace {

// from_chars takes no leading plus sign; a user may well write one.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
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

StrictFloat readStrictFloat(std::string_view text, float& value) {
    text = withoutPlus(trimBlanks(text));
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
        std::isnan(number)) {
        return StrictFloat::NotANumber;
    }
    // from_chars reports a value beyond the double range as out of range;
    // an infinity spelled out is out of range as well.
    if (ec == std::errc::result_out_of_range) {
        return StrictFloat::OutOfRange;
    }
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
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
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace wysk
