#pragma once
// The contour lines and color-contour bands of the project's grid as map
// geometry: traced by the same tracer and band walk that draw them, in world
// coordinates (y up) shifted by the map origin, in double precision so that
// survey coordinates keep their digits. The levels are the decimal values
// of the stored floats (909.0909, not 909.09088134765625).

#include <vector>

#include "frontend/gis/map_placement.h"
#include "frontend/gis/polygon_ring.h"

namespace wysk {

struct ProjectState;

struct ContourLine {
    double level = 0.0;
    std::vector<double> x;
    std::vector<double> y;
};

// A connected region of one band: its outer ring counter-clockwise, then
// its holes clockwise.
struct BandPolygon {
    double lower = 0.0;
    double upper = 0.0;
    std::vector<PolygonRing> rings;
};

struct ContourGeometry {
    std::vector<ContourLine> lines;
    std::vector<BandPolygon> bands;
};

// Every piece of line of every contour value, value by value, and every
// band's regions, band by band; the last band reaches up to cMax. The cell
// parts the color contour paints are joined into the regions they cover
// together, which covers the same ground with far fewer features and
// points. A point repeated right after itself is dropped, and so is a line
// left with fewer than two points or a cell part that covers no area (a
// corner or an edge that only touches a band): neither is a feature a map
// can show.
ContourGeometry traceContourGeometry(const ProjectState& state, const MapPlacement& placement);

// How many significant figures a text map file needs to carry the map
// coordinates to the precision the project stores the model's in (a
// float's seven significant digits of the largest window coordinate, after
// the origin's integer digits), and the levels' decimal values (nine
// figures hold any float): 9 to 17.
int significantFigures(const ProjectState& state, const MapPlacement& placement);

} // namespace wysk
