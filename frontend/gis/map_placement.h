#pragma once
// Where the model's coordinates sit on a map. The project stores its window
// with four significant digits, too few for survey coordinates, so an
// export adds an origin (X0, Y0) to every model x and y; the coordinate
// reference system is named by its EPSG code.

#include <string>
#include <string_view>

#include "frontend/model/result.h"

namespace wysk {

struct MapPlacement {
    double originX = 0.0;
    double originY = 0.0;
    std::string crs; // "EPSG:NNNN", or empty for none
};

struct MapOrigin {
    double x = 0.0;
    double y = 0.0;
};

// A value the project stores as a float, as the decimal number it stands for
// (0.1f is 0.1, not 0.100000001), so that map files carry the figures the
// user typed and the origin adds to them exactly that.
double decimalValue(float value);

// "X0,Y0": two finite numbers separated by a comma.
Result<MapOrigin> parseMapOrigin(std::string_view text);

// One coordinate of the origin, as the export dialog's fields hold it: a
// finite number; empty text is 0. name says which field in the message.
Result<double> parseOriginCoordinate(std::string_view text, std::string_view name);

} // namespace wysk
