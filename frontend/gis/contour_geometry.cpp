#include "frontend/gis/contour_geometry.h"

#include <cstddef>
#include <span>

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/color_bands.h"
#include "frontend/plot/contour_tracer.h"

namespace wysk {

namespace {

// Appends the points shifted by the origin, leaving out a point equal to the
// one before it (and, for a ring, a last point equal to the first).
void appendPoints(const float* x, const float* y, int count, const MapPlacement& placement,
                  bool ring, std::vector<double>& outX, std::vector<double>& outY) {
    for (int k = 0; k < count; ++k) {
        if (k > 0 && x[k] == x[k - 1] && y[k] == y[k - 1]) {
            continue;
        }
        outX.push_back(placement.originX + decimalValue(x[k]));
        outY.push_back(placement.originY + decimalValue(y[k]));
    }
    if (ring && outX.size() > 1 && x[count - 1] == x[0] && y[count - 1] == y[0]) {
        outX.pop_back();
        outY.pop_back();
    }
}

class LineCollector final : public ContourPieceSink {
public:
    LineCollector(std::vector<ContourLine>& lines, const MapPlacement& placement)
        : lines_(lines), placement_(placement) {}
    void setLevel(float level) { level_ = level; }
    void piece(const float* x, const float* y, int count) override {
        ContourLine line{level_, {}, {}};
        appendPoints(x, y, count, placement_, false, line.x, line.y);
        if (line.x.size() >= 2) {
            lines_.push_back(std::move(line));
        }
    }

private:
    std::vector<ContourLine>& lines_;
    const MapPlacement& placement_;
    float level_ = 0.0f;
};

class BandCollector final : public BandPolygonSink {
public:
    BandCollector(std::vector<BandPolygon>& bands, std::span<const float> levels, float top,
                  const MapPlacement& placement)
        : bands_(bands), levels_(levels), top_(top), placement_(placement) {}
    void polygon(int band, const float* x, const float* y, int count) override {
        const auto b = static_cast<std::size_t>(band);
        BandPolygon polygon{levels_[b], b + 1 < levels_.size() ? levels_[b + 1] : top_, {}, {}};
        appendPoints(x, y, count, placement_, true, polygon.x, polygon.y);
        if (polygon.x.size() >= 3 && ringArea(polygon.x, polygon.y) != 0.0) {
            bands_.push_back(std::move(polygon));
        }
    }

private:
    std::vector<BandPolygon>& bands_;
    std::span<const float> levels_;
    float top_;
    const MapPlacement& placement_;
};

} // namespace

double ringArea(const std::vector<double>& x, const std::vector<double>& y) {
    // Relative to the first point, so that survey coordinates of millions
    // do not swamp the area of a small cell.
    const std::size_t n = x.size();
    double twice = 0.0;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        twice += (x[k] - x[0]) * (y[k + 1] - y[0]) - (x[k + 1] - x[0]) * (y[k] - y[0]);
    }
    return 0.5 * twice;
}

ContourGeometry traceContourGeometry(const ProjectState& state, const MapPlacement& placement) {
    ContourGeometry geometry;
    const ContourGrid grid = contourGridOf(state);
    const std::span<const float> levels(state.contourValues.data(),
                                        static_cast<std::size_t>(usableContourCount(state)));
    ContourTracer tracer(grid);
    if (tracer.hasLines()) {
        LineCollector lines(geometry.lines, placement);
        for (const float v : levels) {
            lines.setLevel(v);
            tracer.traceLevel(v, lines);
        }
    }
    BandCollector bands(geometry.bands, levels, state.cMax, placement);
    traceBandPolygons(grid, levels, state.cMax, bands);
    return geometry;
}

} // namespace wysk
