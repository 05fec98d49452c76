/*
 * Turns the contour levels and the grid into line and polygon features in map coordinates.
 * traceContourGeometry runs the tracer once per level into a LineCollector, then makes one band
 * walk into a BandCollector; both append to the same ContourGeometry. The band collector keeps the
 * current band open until a piece of another band arrives, so finish must follow the walk or the
 * last band is lost. significantFigures stands apart and works out how many digits a text file
 * needs.
 */
#include "frontend/gis/contour_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "frontend/gis/band_outline.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/color_bands.h"
#include "frontend/plot/contour_tracer.h"

namespace wysk {

namespace {

// Appends the points shifted by the origin, leaving out a point equal to the
// one before it.
void appendPoints(const float* x, const float* y, int count, const MapPlacement& placement,
                  std::vector<double>& outX, std::vector<double>& outY) {
    for (int k = 0; k < count; ++k) {
        // The comparison uses the model's floats, before the shift, so which points are dropped
        // does not depend on the origin.
        if (k > 0 && x[k] == x[k - 1] && y[k] == y[k - 1]) {
            continue;
        }
        // The sum is formed in double; as floats, 500000 + 0.1 would snap to steps of 0.03125.
        outX.push_back(placement.originX + x[k]);
        outY.push_back(placement.originY + y[k]);
    }
}

class LineCollector final : public ContourPieceSink {
public:
    LineCollector(std::vector<ContourLine>& lines, const MapPlacement& placement)
        : lines_(lines), placement_(placement) {}
    // Must be called before the tracing of a level, as each line is stamped with the level held at
    // that moment.
    void setLevel(float level) { level_ = decimalValue(level); }
    void piece(const float* x, const float* y, int count) override {
        ContourLine line{level_, {}, {}};
        appendPoints(x, y, count, placement_, line.x, line.y);
        if (line.x.size() >= 2) {
            lines_.push_back(std::move(line));
        }
    }

private:
    std::vector<ContourLine>& lines_;
    const MapPlacement& placement_;
    double level_ = 0.0;
};

// Joins each band's cell parts as the band walk hands them on, band after
// band.
class BandCollector final : public BandPolygonSink {
public:
    BandCollector(std::vector<BandPolygon>& bands, std::span<const float> levels, float top,
                  const MapPlacement& placement)
        : bands_(bands), levels_(levels), top_(top), outline_(placement) {}
    void polygon(const BandPiece& piece) override {
        // On the first piece band_ is still -1 and finish returns at once. Pieces of a band must
        // arrive together: a band that came back later would be joined afresh and give separate
        // regions.
        if (piece.band != band_) {
            finish();
            band_ = piece.band;
        }
        outline_.add(piece, lo(band_), hi(band_));
    }

    // Hands on the regions of the band still open.
    void finish() {
        if (band_ < 0) {
            return;
        }
        const double lower = decimalValue(lo(band_));
        const double upper = decimalValue(hi(band_));
        for (OutlinePolygon& rings : outline_.take()) {
            bands_.push_back({lower, upper, std::move(rings)});
        }
        // Marks that no band is open, so a second call adds nothing.
        band_ = -1;
    }

private:
    float lo(int band) const { return levels_[static_cast<std::size_t>(band)]; }
    float hi(int band) const {
        const auto next = static_cast<std::size_t>(band) + 1;
        // With levels 1 and 10 and a top of 50, band 0 runs from 1 to 10 and band 1 from 10 to 50.
        return next < levels_.size() ? levels_[next] : top_;
    }

    std::vector<BandPolygon>& bands_;
    std::span<const float> levels_;
    float top_;
    BandOutline outline_;
    int band_ = -1; // the band being joined, -1 before the first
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
    // An infinite coordinate or an all-zero window gives no usable logarithm; 17 figures are
    // enough to reproduce any double.
    if (!std::isfinite(largestModel) || !std::isfinite(largestMap) || !(largestModel > 0.0)) {
        return 17;
    }
    // A largest model coordinate of 1000 gives 7 - 3 = 4 decimals. With a largest map coordinate
    // of 5001000, which has 7 integer digits, the result is 11 figures.
    const int decimals = static_cast<int>(std::ceil(7.0 - std::log10(largestModel)));
    const int integerDigits =
        largestMap >= 1.0 ? static_cast<int>(std::floor(std::log10(largestMap))) + 1 : 0;
    // A model coordinate of 1e9 gives -2 decimals; these count as 0 so that they do not take away
    // integer digits.
    return std::clamp(integerDigits + std::max(decimals, 0), 9, 17);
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
