#include "frontend/gis/contour_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <utility>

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
        outX.push_back(placement.originX + x[k]);
        outY.push_back(placement.originY + y[k]);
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
    void setLevel(float level) { level_ = decimalValue(level); }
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
    double level_ = 0.0;
};

class BandCollector final : public BandPolygonSink {
public:
    BandCollector(std::vector<BandPolygon>& bands, std::span<const float> levels, float top,
                  const MapPlacement& placement)
        : bands_(bands), placement_(placement) {
        for (const float level : levels) {
            limits_.push_back(decimalValue(level));
        }
        limits_.push_back(decimalValue(top));
    }
    void polygon(int band, const float* x, const float* y, int count) override {
        if (isWholeCell(x, y, count)) {
            if (run_.band == band && run_.bottom == y[0] && run_.top == y[2] &&
                run_.right == x[0]) {
                run_.right = x[1];
                return;
            }
            finish();
            run_ = {band, x[0], x[1], y[0], y[2]};
            return;
        }
        finish();
        add(band, x, y, count);
    }

    // Hands on the run of whole cells still open.
    void finish() {
        if (run_.band < 0) {
            return;
        }
        const float x[4] = {run_.left, run_.right, run_.right, run_.left};
        const float y[4] = {run_.bottom, run_.bottom, run_.top, run_.top};
        add(run_.band, x, y, 4);
        run_.band = -1;
    }

private:
    // A cell wholly inside its band: its four corners P0..P3 and nothing else.
    static bool isWholeCell(const float* x, const float* y, int count) {
        return count == 4 && x[0] == x[3] && x[1] == x[2] && y[0] == y[1] && y[2] == y[3] &&
               x[0] < x[1] && y[0] < y[2];
    }

    void add(int band, const float* x, const float* y, int count) {
        const auto b = static_cast<std::size_t>(band);
        BandPolygon polygon{limits_[b], limits_[b + 1], {}, {}};
        appendPoints(x, y, count, placement_, true, polygon.x, polygon.y);
        if (polygon.x.size() >= 3 && ringArea(polygon.x, polygon.y) != 0.0) {
            bands_.push_back(std::move(polygon));
        }
    }

    // Whole cells side by side in a row of one band, joined into one
    // rectangle; band -1 while none is open.
    struct Run {
        int band = -1;
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    std::vector<BandPolygon>& bands_;
    std::vector<double> limits_; // the levels, then the top of the last band
    const MapPlacement& placement_;
    Run run_;
};

} // namespace

int significantFigures(const ProjectState& s, const MapPlacement& placement) {
    const double window[4] = {s.xMin, s.xMax, s.yMin, s.yMax};
    const double onMap[4] = {placement.originX + window[0], placement.originX + window[1],
                             placement.originY + window[2], placement.originY + window[3]};
    double largestModel = 0.0;
    double largestMap = 0.0;
    for (int k = 0; k < 4; ++k) {
        largestModel = std::max(largestModel, std::fabs(window[k]));
        largestMap = std::max(largestMap, std::fabs(onMap[k]));
    }
    if (!std::isfinite(largestModel) || !std::isfinite(largestMap) || !(largestModel > 0.0)) {
        return 17;
    }
    const int decimals = static_cast<int>(std::ceil(7.0 - std::log10(largestModel)));
    const int integerDigits =
        largestMap >= 1.0 ? static_cast<int>(std::floor(std::log10(largestMap))) + 1 : 0;
    return std::clamp(integerDigits + std::max(decimals, 0), 9, 17);
}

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
    bands.finish();
    return geometry;
}

} // namespace wysk
