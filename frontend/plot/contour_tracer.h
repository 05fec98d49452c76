#pragma once
// Contour lines of the concentration grid.
//
// Every grid cell is cut into two triangles along the diagonal from node
// (i + 1, j) to node (i, j + 1); a line of value v is followed from triangle
// to triangle, interpolating linearly along the triangle edges. Finished
// pieces go to a sink (the view draws them with plotPen or the label
// plotter; the benchmarks count them). The rules of the walk are written out
// at the top of contour_tracer.cpp.

#include <cstdint>
#include <vector>

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// The grid as the tracer reads it: 1-based arrays as ProjectState holds them,
// x[1..nx], y[1..ny] and node (i, j) at c[(i - 1) * ny + j].
struct ContourGrid {
    const float* x = nullptr;
    const float* y = nullptr;
    const float* c = nullptr;
    int nx = 0;
    int ny = 0;
};

// The grid of the project state.
ContourGrid contourGridOf(const ProjectState& state);

// Receives the finished pieces of a contour line in world units, each running
// from left to right (x[count - 1] >= x[0]). The arrays are the tracer's own
// buffers and are valid only during the call.
class ContourPieceSink {
public:
    virtual ~ContourPieceSink() = default;
    virtual void piece(const float* x, const float* y, int count) = 0;
};

// Traces contour lines of one grid. The triangle flags and the point buffers
// are sized once here and reused for every value.
class ContourTracer {
public:
    explicit ContourTracer(const ContourGrid& grid);

    // False when the grid values span less than 1e-20 (or there is no cell):
    // such a grid has no lines.
    bool hasLines() const { return hasLines_; }
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    // The most points a piece holds: max(nx, ny), but never fewer than five
    // so that the outline of a flat triangle (four points) always fits.
    int pieceCapacity() const { return capacity_; }

    // All pieces of the line of value v. A value above the grid maximum
    // draws nothing, one below the minimum marks no triangle.
    void traceLevel(float v, ContourPieceSink& sink);

private:
    void trace(int start, float v, ContourPieceSink& sink);
    void emit(int count, ContourPieceSink& sink);

    ContourGrid grid_;
    int strip_ = 0;     // triangles per column strip, 2 * ny - 2
    int triangles_ = 0; // NT
    int maxDim_ = 0;
    int capacity_ = 0;
    bool hasLines_ = false;
    float minimum_ = 1e36f;
    float maximum_ = -1e36f;
    std::vector<std::uint8_t> marked_; // one flag per triangle, 1-based
    std::vector<float> pointX_;        // the piece being traced, 1-based
    std::vector<float> pointY_;
};

// The contour lines of the current grid, drawn in the "Contour" display:
// every contourValues[k], k = 0..contourCount - 1, with labels along the lines
// of every contourFrequency-th value (k = 0, f, 2f, ...). The label of every
// value is measured with the contour font even when the value has no line.
// A contourFrequency below 1 draws all lines without labels; a contourCount
// beyond the stored contour values draws the values that exist.
void drawContours(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                  ViewFonts& fonts);

} // namespace wysk
