#pragma once
// The part of one grid cell that lies in a concentration band.

#include <cstdint>

namespace wysk {

// A cell's corners P0 (i, j), P1 (i+1, j), P2 (i+1, j+1), P3 (i, j+1) with
// their values; edges 0 and 2 run along x, edges 1 and 3 along y.
struct CellCorners {
    float x[4];
    float y[4];
    float v[4];
};

// At most this many points: each of the four edges adds its start corner
// and two threshold crossings.
inline constexpr int kMaxBandPoints = 12;

// Where a point of a cell's band polygon comes from: the start corner of
// edge `edge` (corner `edge`), or the crossing of the lower or the upper
// band limit on that edge. Neighbouring cells name the points of their
// common edge alike, which lets the parts of a band be joined cell to cell.
enum class BandPointKind : std::uint8_t { Corner, Lower, Upper };
struct BandPointSource {
    std::uint8_t edge = 0;
    BandPointKind kind = BandPointKind::Corner;
};

// Walks the cell's edges and collects the corners with lo <= value < hi and
// the crossings of lo and hi (linear interpolation along the edge; 0.9999 of
// the edge on a level edge). Returns the number of points written to x, y
// (each room for kMaxBandPoints); fewer than three means nothing to fill.
// With sources, where each point comes from is written there too.
int bandPolygon(const CellCorners& cell, float lo, float hi, float* x, float* y,
                BandPointSource* sources = nullptr);

} // namespace wysk
