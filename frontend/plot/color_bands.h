#pragma once
// The color-contour bands of a whole grid: for every band between
// consecutive contour values (the last closed at a given top value), the
// part of each cell inside the band as a polygon in world units. The color
// contour paints these polygons; the GIS export writes them as features.

#include <span>

namespace wysk {

struct ContourGrid;

struct BandPointSource;
struct CellCorners;

// One cell's part of one band. band is 0-based: band b spans levels[b] ..
// levels[b + 1] (the last one up to the top value). The cell is the one
// whose corner P0 is node (i, j) (1-based, as the grid counts), with its
// corners and values. The arrays hold count >= 3 points, with where each
// comes from on the cell.
struct BandPiece {
    int band = 0;
    int i = 0;
    int j = 0;
    const CellCorners* cell = nullptr;
    const float* x = nullptr;
    const float* y = nullptr;
    const BandPointSource* sources = nullptr;
    int count = 0;
};

// Receives the polygons of the bands; a piece's arrays are valid only
// during the call.
class BandPolygonSink {
public:
    virtual ~BandPolygonSink() = default;
    virtual void polygon(const BandPiece& piece) = 0;
};

// Band 0 over the whole grid, then band 1 and so on; within a band the cells
// row by row from the top row down, each row from the left. Cells whose
// values lie wholly above or below a band are skipped.
void traceBandPolygons(const ContourGrid& grid, std::span<const float> levels, float top,
                       BandPolygonSink& sink);

} // namespace wysk
