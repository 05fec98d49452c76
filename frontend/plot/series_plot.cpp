/*
 * Draws the concentration curves of several wells over time, with axes, title, limit line and
 * legend. drawSeriesPlot first settles the frame's width from the legend's texts, then both scales
 * from the data, and draws only after that, since data positions go through PlotScales::at, which
 * needs frame and scales to be final. The helpers share one canvas and partly rely on the pen and
 * font an earlier step left set, so their order matters. The limit line comes before the curves
 * and the sample dots after them, so that later drawing lies on top.
 */
#include "frontend/plot/series_plot.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "frontend/model/breakthrough.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/axes.h"
#include "frontend/plot/labels.h"
#include "frontend/plot/logical_coordinate.h"
#include "frontend/plot/series_axis.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

constexpr std::array<Color, 10> kCurveColors = {
    rgb(31, 119, 180),  rgb(255, 127, 14), rgb(44, 160, 44),   rgb(214, 39, 40),
    rgb(148, 103, 189), rgb(140, 86, 75),  rgb(227, 119, 194), rgb(127, 127, 127),
    rgb(188, 189, 34),  rgb(23, 190, 207)};

constexpr int kMaxTimeTicks = 8;
constexpr int kMaxConcentrationTicks = 9;
// A logarithmic axis reaches this many decades below the highest value.
constexpr int kMaxDecades = 6;
// Dashes of the limit line and the sample dots, in page units.
constexpr int kDash = 12;
constexpr int kDashGap = 8;
constexpr int kDotRadius = 4;

struct PlotScales {
    Rect frame;
    AxisScale time;
    AxisScale concentration;
    // The vertical coordinate grows downward, so the concentration is taken off the bottom edge.
    // axisFraction holds values outside the axis at the frame's edge. In a frame from 100 to 500,
    // a quarter of the way along the time axis is x = 200.
    Point at(double t, double c) const {
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        return {frame.left + saturatedLogical(axisFraction(time, t) * w),
                frame.bottom - saturatedLogical(axisFraction(concentration, c) * h)};
    }
};

// The range of everything drawn against the concentration axis.
void concentrationRange(const BreakthroughDisplay& d, double& smallestPositive, double& largest) {
    // Zero stands for no positive value found yet; logarithmicAxis reads it the same way and then
    // spans one decade.
    smallestPositive = 0.0;
    largest = 0.0;
    const auto take = [&](double c) {
        largest = std::max(largest, c);
        if (c > 0.0 && (smallestPositive == 0.0 || c < smallestPositive)) {
            smallestPositive = c;
        }
    };
    for (const WellSeries& well : d.series.wells) {
        std::for_each(well.concentrations.begin(), well.concentrations.end(), take);
        for (const WellSample& s : well.well.samples) {
            take(s.concentration);
        }
    }
    if (d.limit) {
        // Counted so that the axis reaches up to the limit even when it lies above every curve.
        take(*d.limit);
    }
}

// Needs at least one time, and takes the first and last entries as the ends, so the times must
// ascend. Samples may lie outside the computed times and then widen the range.
void timeRange(const Breakthrough& series, double& first, double& last) {
    first = series.times.front();
    last = series.times.back();
    for (const WellSeries& well : series.wells) {
        for (const WellSample& s : well.well.samples) {
            first = std::min(first, static_cast<double>(s.time));
            last = std::max(last, static_cast<double>(s.time));
        }
    }
}

// Draws separate short lines with the pen in force, the last one cut at right: from 0 to 50 they
// run 0 to 12, 20 to 32 and 40 to 50.
void dashedLine(Canvas& canvas, int left, int right, int y) {
    for (int x = left; x < right; x += kDash + kDashGap) {
        canvas.moveTo({x, y});
        canvas.lineTo({std::min(x + kDash, right), y});
    }
}

// Leaves the pen black and the brush in the dot's color, so a caller must set its own pen again
// before drawing another line. The box around a center at 100 runs from 96 to 105.
void dot(Canvas& canvas, Point p, Color color) {
    canvas.setPen({PenStyle::Solid, kBlack});
    canvas.setBrush({false, color});
    canvas.ellipse(
        {p.x - kDotRadius, p.y - kDotRadius, p.x + kDotRadius + 1, p.y + kDotRadius + 1});
}

// Draws the tick marks with the pen the caller has set. labelsLeft and labelsBottom collect the
// outermost edges of the tick texts, so that the axis titles clear even the longest one.
void drawAxesOf(Canvas& canvas, const PlotScales& s, ViewFonts& fonts) {
    const Rect& f = s.frame;
    const int w = f.right - f.left;
    const int h = f.bottom - f.top;
    recreateFont(fonts, fonts.concLabelFont, 0);
    canvas.setFont(fonts.concLabelFont);
    int labelsLeft = f.left;
    for (const double c : s.concentration.ticks) {
        const int y = s.at(s.time.low, c).y;
        canvas.moveTo({f.left, y});
        canvas.lineTo({f.left - w / 100, y});
        const std::string text = tickText(s.concentration, c);
        const Size size = canvas.textExtent(text);
        const int x = f.left - w / 90 - size.width;
        canvas.textOut({x, y - size.height / 2}, text);
        labelsLeft = std::min(labelsLeft, x);
    }
    int labelsBottom = f.bottom;
    for (const double t : s.time.ticks) {
        const int x = s.at(t, s.concentration.low).x;
        canvas.moveTo({x, f.bottom});
        canvas.lineTo({x, f.bottom + h / 100});
        const Rect box =
            drawTextLabel(canvas, tickText(s.time, t), x, f.bottom + h / 90, LabelMode::Below);
        labelsBottom = std::max(labelsBottom, box.bottom);
    }
    drawTextLabel(canvas, "Time", f.left + w / 2, labelsBottom + h / 90, LabelMode::Below);
    recreateFont(fonts, fonts.concLabelFont, 900);
    canvas.setFont(fonts.concLabelFont);
    drawTextLabel(canvas,
                  s.concentration.logarithmic ? "Concentration (log scale)" : "Concentration",
                  labelsLeft - w / 90, f.bottom - h / 2, LabelMode::Left);
    // drawTitle sets no font of its own; without this reset it would measure and draw with the
    // font made for the concentration axis title.
    recreateFont(fonts, fonts.concLabelFont, 0);
    canvas.setFont(fonts.concLabelFont);
}

void drawTitle(Canvas& canvas, const Rect& f, const Breakthrough& series) {
    const std::string title =
        std::string("Concentration over time at wells (") +
        (series.solutionKind == kDomenicoRobins ? "Domenico-Robins" : "VELMOR") + ")";
    const Size size = canvas.textExtent(title);
    // Centered over the frame, leaving one text height free between the two.
    canvas.textOut({(f.left + f.right - size.width) / 2, f.top - 2 * size.height}, title);
}

// Each well needs a concentration for every time, since both are indexed by k.
void drawCurves(Canvas& canvas, const PlotScales& s, const Breakthrough& series) {
    for (std::size_t w = 0; w < series.wells.size(); ++w) {
        const WellSeries& well = series.wells[w];
        canvas.setPen(seriesPen(w));
        for (std::size_t k = 0; k < series.times.size(); ++k) {
            const Point p = s.at(series.times[k], well.concentrations[k]);
            k == 0 ? canvas.moveTo(p) : canvas.lineTo(p);
        }
    }
    // A second pass over the wells, so that no later curve crosses a dot.
    for (std::size_t w = 0; w < series.wells.size(); ++w) {
        for (const WellSample& sample : series.wells[w].well.samples) {
            dot(canvas, s.at(sample.time, sample.concentration), seriesColor(w));
        }
    }
}

// The legend to the right of the frame, from its top down: a short line in
// each well's color (with a dot where the well has samples) and its name,
// then the limit. Rows that do not fit beside the frame are counted in a
// last row instead.
void drawLegend(Canvas& canvas, const Rect& f, int left, const BreakthroughDisplay& d) {
    const int row = canvas.textExtent("Mg").height + 4;
    const int line = 24;
    const int rowsThatFit = std::max(1, (f.bottom - f.top) / row);
    const std::size_t wells = d.series.wells.size();
    const std::size_t extra = d.limit ? 1 : 0;
    const std::size_t shown = wells + extra <= static_cast<std::size_t>(rowsThatFit)
                                  ? wells
                                  : static_cast<std::size_t>(rowsThatFit) - 1 - extra;
    int y = f.top + row / 2;
    const auto text = [&](const std::string& s) {
        // y is the middle of the row. The text begins 24 + 6 = 30 units from left, the same 30
        // that drawSeriesPlot reserves, so the two must change together.
        canvas.textOut({left + line + 6, y - canvas.textExtent(s).height / 2}, s);
    };
    for (std::size_t w = 0; w < shown; ++w) {
        const WellSeries& well = d.series.wells[w];
        canvas.setPen(seriesPen(w));
        canvas.moveTo({left, y});
        canvas.lineTo({left + line, y});
        if (!well.well.samples.empty()) {
            dot(canvas, {left + line / 2, y}, seriesColor(w));
        }
        text(well.well.name);
        y += row;
    }
    if (shown < wells) {
        text(std::to_string(wells - shown) + " more wells");
        y += row;
    }
    if (d.limit) {
        canvas.setPen({PenStyle::Solid, kBlack});
        // Two dashes of 9 units with a gap of 6 fill the 24 units of the other rows' lines.
        canvas.moveTo({left, y});
        canvas.lineTo({left + 9, y});
        canvas.moveTo({left + 15, y});
        canvas.lineTo({left + line, y});
        text("Limit " + shortestText(*d.limit));
    }
}

} // namespace

Color seriesColor(std::size_t index) {
    return kCurveColors[index % kCurveColors.size()];
}

// After ten colors the same ones return dotted: index 12 takes color 2, and 12 / 10 = 1 is odd.
// From index 20 on the solid pens repeat.
Pen seriesPen(std::size_t index) {
    const bool dotted = (index / kCurveColors.size()) % 2 == 1;
    return {dotted ? PenStyle::Dotted : PenStyle::Solid, seriesColor(index)};
}

void drawSeriesPlot(Canvas& canvas, const ViewLayout& layout, const BreakthroughDisplay& d,
                    ViewFonts& fonts) {
    PlotScales s{layout.baseFrame, {}, {}};
    // Without a series only the frame is drawn, at its full base width.
    if (d.series.empty()) {
        drawFrame(canvas, s.frame);
        return;
    }
    // Room for the legend: the page margin, or more where the names need it.
    recreateFont(fonts, fonts.concLegendFont, 0);
    canvas.setFont(fonts.concLegendFont);
    int nameWidth = canvas.textExtent("Limit " + (d.limit ? shortestText(*d.limit) : "")).width;
    for (const WellSeries& well : d.series.wells) {
        nameWidth = std::max(nameWidth, canvas.textExtent(well.well.name).width);
    }
    const int gap = (layout.pageRect.right - layout.baseFrame.right) / 10;
    const int legendWidth = gap + 30 + nameWidth;
    const int baseWidth = s.frame.right - s.frame.left;
    const int narrowed = layout.pageRect.right - gap - legendWidth;
    // The frame gives way to the legend but keeps at least half its base width. With a page ending
    // at 1000, a frame from 200 to 850 and names 200 wide, gap is 15 and legendWidth 245, so the
    // frame ends at 740. The legend then starts at 755 and its text runs from 785 to 985, one gap
    // short of the page's edge.
    s.frame.right = std::max(s.frame.left + baseWidth / 2, std::min(s.frame.right, narrowed));

    double first = 0.0;
    double last = 0.0;
    timeRange(d.series, first, last);
    // The curves reach the frame's right edge at the last time.
    s.time = linearAxis(first, last, kMaxTimeTicks, true);
    double smallest = 0.0;
    double largest = 0.0;
    concentrationRange(d, smallest, largest);
    // The linear axis starts at 0 whatever the smallest value is; with nothing above zero it spans
    // 0 to 1.
    s.concentration = d.logAxis
                          ? logarithmicAxis(smallest, largest, kMaxDecades, kMaxConcentrationTicks)
                          : linearAxis(0.0, largest, kMaxConcentrationTicks);

    canvas.setPen({PenStyle::Solid, kBlack});
    drawFrame(canvas, s.frame);
    drawAxesOf(canvas, s, fonts);
    drawTitle(canvas, s.frame, d.series);
    if (d.limit) {
        canvas.setPen({PenStyle::Solid, kBlack});
        // On a logarithmic axis a limit below the lowest decade is drawn along the frame's bottom
        // edge.
        dashedLine(canvas, s.frame.left, s.frame.right, s.at(s.time.low, *d.limit).y);
    }
    drawCurves(canvas, s, d.series);
    // The names were measured in this font, and drawLegend sets none itself, so the reserved width
    // holds only if it is selected again here.
    canvas.setFont(fonts.concLegendFont);
    drawLegend(canvas, s.frame, s.frame.right + gap, d);
    canvas.setPen({PenStyle::Solid, kBlack});
    canvas.setBrush({false, kBlack});
}

} // namespace wysk
