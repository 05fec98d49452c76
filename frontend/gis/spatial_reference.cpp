/*
 * Reads an EPSG code from text and loads its definition through GDAL. loadCrs checks the form of
 * the text before it touches GDAL, so a wrong form and an unknown code give different messages.
 * checkCrs runs the same steps on a throwaway reference, so a CRS is judged alike when it is typed
 * and when it is exported.
 */
#include "frontend/gis/spatial_reference.h"

#include <ogr_spatialref.h>
#include <string>

#include "frontend/gis/gdal_session.h"
#include "frontend/model/strict_number.h"

namespace wysk {

namespace {

bool startsWithEpsg(std::string_view text) {
    constexpr std::string_view prefix = "EPSG:";
    // A bare "EPSG:" with no code after it does not count.
    if (text.size() <= prefix.size()) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        const char c = text[k];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != prefix[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

Status loadCrs(std::string_view text, OGRSpatialReference& reference) {
    const std::string_view trimmed = trimBlanks(text);
    const std::string_view digits =
        startsWithEpsg(trimmed) ? trimmed.substr(5) : std::string_view();
    // Allowing digits only keeps signs and inner blanks, as in "EPSG:+4326" or "EPSG: 4326", from
    // reaching the parser.
    const auto code = digits.find_first_not_of("0123456789") == std::string_view::npos
                          ? parseStrictInt(digits)
                          : std::nullopt;
    if (!code || *code <= 0) {
        std::string message = "the coordinate reference system must be EPSG:NNNN (for example "
                              "EPSG:32633), not \"";
        message.append(text).append("\"");
        return Status::failure(std::move(message));
    }
    registerGdalDrivers();
    const GdalErrorTrap trap;
    if (reference.importFromEPSG(*code) != OGRERR_NONE) {
        return Status::failure("EPSG:" + std::to_string(*code) +
                               " is not a coordinate reference system of the EPSG register");
    }
    // The register puts latitude first for EPSG:4326, for example, while the exports write x
    // before y.
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return Status();
}

Status checkCrs(std::string_view text) {
    OGRSpatialReference reference;
    return loadCrs(text, reference);
}

} // namespace wysk
