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

CellPolygonFiller::CellPolygonFiller(Canvas& canvas, const ViewLayout& layout,
                                     const ProjectState& state)
    : canvas_(canvas), layout_(layout), state_(state) {
    points_.reserve(kMaxFillPoints);
}

void CellPolygonFiller::fill(const float* x, const float* y, int count, int k) {
    assert(count <= kMaxFillPoints);
    if (k == 0) {
        return;
    }
    const int n = std::min(count, kMaxFillPoints);
    points_.resize(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        points_[static_cast<std::size_t>(p)] = viewToLogical(layout_, state_, x[p], y[p]);
    }
    const Color color = classColor(k);
    // Only pen and brush change, so only they are put back (a full save and
    // restore of the canvas state would cost more than the fill of a cell).
    const Pen pen = canvas_.pen();
    const Brush brush = canvas_.brush();
    canvas_.setPen(Pen{PenStyle::Solid, color});
    canvas_.setBrush(Brush{false, color});
    canvas_.polygon(points_);
    canvas_.setPen(pen);
    canvas_.setBrush(brush);
}

} // namespace wysk
