/*
 * Connects the band tracer to the cell filler: each polygon the tracer reports is painted at once,
 * within the call for which its arrays are valid, and the legend follows when the bands are done.
 */
#include "frontend/plot/color_contour.h"

#include <cstddef>
#include <span>

#include "frontend/model/project_state.h"
#include "frontend/plot/class_colors.h"
#include "frontend/plot/color_bands.h"
#include "frontend/plot/contour_tracer.h"
#include "frontend/plot/legend.h"

namespace wysk {

namespace {

// Band b is class b + 1.
class BandFiller final : public BandPolygonSink {
public:
    explicit BandFiller(CellPolygonFiller& filler) : filler_(filler) {}
    void polygon(const BandPiece& piece) override {
        // Without the + 1, band 0 would arrive as class 0, which the filler skips.
        filler_.fill(piece.x, piece.y, piece.count, piece.band + 1);
    }

private:
    CellPolygonFiller& filler_;
};

} // namespace

void drawColorContour(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                      ViewFonts& fonts) {
    CellPolygonFiller filler(canvas, layout, state);
    BandFiller sink(filler);
    // With no usable contour values the span is empty and no band is traced.
    const std::span<const float> levels(state.contourValues.data(),
                                        static_cast<std::size_t>(usableContourCount(state)));
    traceBandPolygons(contourGridOf(state), levels, state.cMax, sink);
    drawLegend(canvas, state, layout, fonts);
}

} // namespace wysk
