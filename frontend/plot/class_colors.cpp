#include "frontend/plot/class_colors.h"

#include <algorithm>
#include <cassert>

#include "frontend/model/project_state.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Room for the largest cell polygon of the color contour and more.
constexpr int kMaxFillPoints = 20;

} // namespace

Color classColor(int k) {
    const int last = static_cast<int>(classColors.size()) - 1;
    return classColors[static_cast<std::size_t>(std::clamp(k, 0, last))];
}

int usableContourCount(const ProjectState& state) {
    return std::clamp(state.contourCount, 0, static_cast<int>(state.contourValues.size()));
}

void fillCellPolygon(Canvas& canvas, const ViewLayout& layout, const ProjectState& state,
                     const float* x, const float* y, int count, int k) {
    assert(count <= kMaxFillPoints);
    if (k == 0) {
        return;
    }
    const int n = std::min(count, kMaxFillPoints);
    std::vector<Point> points(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        points[static_cast<std::size_t>(p)] = viewToLogical(layout, state, x[p], y[p]);
    }
    const Color color = classColor(k);
    canvas.save();
    canvas.setPen(Pen{PenStyle::Solid, color});
    canvas.setBrush(Brush{false, color});
    canvas.polygon(points);
    canvas.restore();
}

} // namespace wysk
