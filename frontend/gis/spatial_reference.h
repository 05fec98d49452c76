#pragma once
// The coordinate reference system of an export, named by its code in the
// EPSG register ("EPSG:32633", UTM zone 33 N on WGS 84).

#include <string_view>

#include "frontend/model/result.h"

class OGRSpatialReference;

namespace wysk {

// Sets reference to the system named by text ("EPSG:" and the code; the
// prefix in any case, blanks around allowed), with x east and y north
// whatever axis order the register gives. A failure says whether the text
// is not of that form or the code is not in the register.
Status loadCrs(std::string_view text, OGRSpatialReference& reference);

// Whether text names a known system, as loadCrs reads it.
Status checkCrs(std::string_view text);

} // namespace wysk
