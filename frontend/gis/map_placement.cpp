/*
 * Converts stored floats to the decimals they stand for and reads the map origin from text.
 * parseMapOrigin splits the pair and leaves each half to parseOriginCoordinate, which also serves
 * single fields.
 */
#include "frontend/gis/map_placement.h"

#include "frontend/model/number_text.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

std::string quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text).append(1, '"');
    return out;
}

} // namespace

double decimalValue(float value) {
    // The shortest text of 0.1f is 0.1, which is read back as the double 0.1; a plain cast would
    // give 0.10000000149. The cast remains only for text that does not parse.
    return parseStrictDouble(shortestText(value)).value_or(static_cast<double>(value));
}

Result<double> parseOriginCoordinate(std::string_view text, std::string_view name) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return 0.0;
    }
    const auto value = parseStrictDouble(text);
    if (!value) {
        return Result<double>::failure(std::string(name) + " must be a number, not " +
                                       quoted(text));
    }
    return *value;
}

Result<MapOrigin> parseMapOrigin(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return Result<MapOrigin>::failure("the origin must be X0,Y0, not " + quoted(text));
    }
    const std::string_view xText = text.substr(0, comma);
    const std::string_view yText = text.substr(comma + 1);
    // parseOriginCoordinate would read an empty half as 0, so "5," has to be refused here.
    if (xText.empty() || yText.empty()) {
        return Result<MapOrigin>::failure("the origin must be X0,Y0, not " + quoted(text));
    }
    const Result<double> x = parseOriginCoordinate(xText, "X0");
    if (!x) {
        return x.status();
    }
    const Result<double> y = parseOriginCoordinate(yText, "Y0");
    if (!y) {
        return y.status();
    }
    return MapOrigin{*x, *y};
}

} // namespace wysk
