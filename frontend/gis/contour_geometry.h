#pragma once
// The contour lines and color-contour bands of the project's grid as map
// geometry: traced by the same tracer and band walk that draw them, in world
// coordinates (y up) shifted by the map origin, in double precision so that
// survey coordinates keep their digits. The levels are the decimal values
// of the stored floats (909.0909, not 909.09088134765625).

#include <vector>

#include "frontend/gis/map_placement.h"

namespace wysk {

struct ProjectState;

struct ContourLine {
    double level = 0.0;
    std::vector<double> x;
    std::vector<double> y;
};

// One cell's part of one band, or a row of whole cells side by side inside
// the band joined into one rectangle: an outer ring without the closing
// point, counter-clockwise (the cell's corners P0, P1, P2, P3 in turn).
struct BandPolygon {
    double lower = 0.0;
    double upper = 0.0;
    std::vector<double> x;
    std::vector<double> y;
};

struct ContourGeometry {
    std::vector<ContourLine> lines;
    std::vector<BandPolygon> bands;
};

// Every piece of line of every contour value, value by value, and every
// band's cell polygons, band by band; the last band reaches up to cMax.
// Whole cells next to each other in a row of one band become one rectangle,
// which covers the same ground with fewer features. A
// point repeated right after itself is dropped, and so is a line left with
// fewer than two points or a polygon that covers no area (a corner or an
// edge that only touches a band): neither is a feature a map can show.
ContourGeometry traceContourGeometry(const ProjectState& state, const MapPlacement& placement);

// How many significant figures a text map file needs to carry the map
// coordinates to the precision the project stores the model's in (a
// float's seven significant digits of the largest window coordinate, after
// the origin's integer digits), and the levels' decimal values (nine
// figures hold any float): 9 to 17.
int significantFigures(const ProjectState& state, const MapPlacement& placement);

// The area of a ring by the shoelace formula; positive counter-clockwise.
double ringArea(const std::vector<double>& x, const std::vector<double>& y);

} // namespace wysk
