#pragma once
// The colors of the concentration classes and the filled cell polygon of the
// color map and the color contour.

#include <array>
#include <vector>

#include "frontend/plot/canvas.h"

namespace wysk {

struct ProjectState;
struct ViewLayout;

// Class k is painted with classColors[k]: yellow, green, cyan, blue, magenta,
// red, black. Index 0 (white) belongs to class 0, which is never painted.
inline constexpr std::array<Color, 20> classColors{
    rgb(255, 255, 255), rgb(255, 255, 0), rgb(200, 255, 0), rgb(125, 255, 0), rgb(50, 255, 0),
    rgb(0, 255, 0),     rgb(0, 255, 255), rgb(0, 200, 255), rgb(0, 125, 255), rgb(0, 50, 255),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(255, 0, 200), rgb(255, 0, 125), rgb(255, 0, 50),
    rgb(255, 0, 0),     rgb(200, 0, 0),   rgb(125, 0, 0),   rgb(50, 0, 0),    rgb(0, 0, 0)};

// The color of class k (k >= 1). Classes beyond the table (20 contour values
// and more) take its last color.
Color classColor(int k);

// The number of contour values that can be used: contourCount limited to
// 0..the stored contour values.
int usableContourCount(const ProjectState& state);

// Fills cell polygons in class colors for one drawing; the point storage is
// sized once.
class CellPolygonFiller {
public:
    CellPolygonFiller(Canvas& canvas, const ViewLayout& layout, const ProjectState& state);

    // Fills the polygon of world points (x[i], y[i]), i < count (at most
    // 20), in the color of class k, outline included, mapped with the
    // view-window origin (viewXMin, viewYMin). Class 0 draws nothing. Pen and
    // brush are restored.
    void fill(const float* x, const float* y, int count, int k);

private:
    Canvas& canvas_;
    const ViewLayout& layout_;
    const ProjectState& state_;
    std::vector<Point> points_;
};

} // namespace wysk
