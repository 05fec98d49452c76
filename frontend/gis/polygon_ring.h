#pragma once
// A closed ring of map points and what is measured on it.

#include <vector>

namespace wysk {

// A closed ring without its closing point.
struct PolygonRing {
    std::vector<double> x;
    std::vector<double> y;
};

// The area of a ring by the shoelace formula; positive counter-clockwise.
double ringArea(const std::vector<double>& x, const std::vector<double>& y);

// Whether the point lies inside the ring (even-odd rule; a point on the
// ring itself may come out either way).
bool ringContains(const PolygonRing& ring, double x, double y);

} // namespace wysk
