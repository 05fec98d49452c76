#pragma once
// The cell parts of one color-contour band joined into the outlines of the
// regions they cover. Parts of neighbouring cells meet on their common edge
// at the same points (a grid node, or the crossing of a band limit on that
// grid edge); an edge two parts share runs once each way and drops out, and
// what is left are the rings around the band's connected regions, each
// region one polygon, with holes where the band surrounds ground outside it.
// A walk that passes one point twice (two regions touching at a point, or a
// hole touching its region's outer ring) is split there, so that no ring
// touches itself. A ring's
// points on a straight run of cell edges (along x or along y) are left out
// between the run's ends. Coordinates are in double precision, shifted by
// the map origin.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/gis/map_placement.h"
#include "frontend/gis/polygon_ring.h"

namespace wysk {

struct BandPiece;

// The outer ring, counter-clockwise, then the holes, clockwise.
using OutlinePolygon = std::vector<PolygonRing>;

class BandOutline {
public:
    explicit BandOutline(const MapPlacement& placement) : placement_(placement) {}

    // Adds one cell's part of the band (lo .. hi its limits). A part that
    // covers no area adds nothing.
    void add(const BandPiece& piece, float lo, float hi);

    // The regions the parts added so far cover, in the order their rings
    // were first met; then the outline starts empty again for the next band.
    std::vector<OutlinePolygon> take();

private:
    struct Edge {
        int from;
        int to;
        bool alive;
    };

    int vertex(std::uint64_t key, double x, double y);
    void addEdge(int from, int to);
    std::vector<PolygonRing> rings() const;

    const MapPlacement& placement_;
    std::unordered_map<std::uint64_t, int> vertexOf_;
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<Edge> edges_;
    std::unordered_map<std::uint64_t, int> edgeOf_; // alive edges by from, to
};

} // namespace wysk
