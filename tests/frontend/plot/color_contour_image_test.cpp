// The color contour on the 850 x 1100 page image is the picture of the band
// polygons: pixel for pixel what the painter's general polygon fill and
// one-pixel outline give for every polygon the drawing emits, in order.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/model/project_state.h"
#include "frontend/plot/color_contour.h"
#include "frontend/plot/legend.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"
#include "reference_painting.h"

namespace wysk {
namespace {

constexpr Size kPage{850, 1100};

// A plume like the start-up one on nx x ny nodes with levelCount contour
// values in equal steps.
ProjectState plume(int nx, int ny, int levelCount) {
    std::vector<float> values;
    for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) {
            const double x = 750.0 * (i - 1) / (nx - 1);
            const double y = -50.0 + 100.0 * (j - 1) / (ny - 1);
            values.push_back(static_cast<float>(10000.0 * std::exp(-x / 300.0) *
                                                std::exp(-(y * y) / (200.0 + x))));
        }
    }
    ProjectState state = testing::stateWithGrid(nx, ny, 0.0f, 750.0f, -50.0f, 50.0f, values);
    state.contourCount = levelCount;
    state.computeContourLevels();
    return state;
}

struct Grid {
    std::string name;
    ProjectState state;
};

std::vector<Grid> grids() {
    std::vector<Grid> out;
    out.push_back({"start-up plume", testing::startUpWithPlume()});
    out.push_back({"100 x 100 nodes, 20 bands", plume(100, 100, 20)});
    {
        // Node values on the contour values themselves: level edges and
        // corners on both thresholds of a band.
        ProjectState s = plume(60, 45, 12);
        for (float& v : s.gridC) {
            v = 500.0f * std::round(v / 500.0f);
        }
        for (int k = 0; k < 12; ++k) {
            s.contourValues[static_cast<std::size_t>(k)] = 500.0f * static_cast<float>(k + 1);
        }
        s.scanConcentrationRange();
        out.push_back({"values on the contour values", s});
    }
    {
        // Cells that widen along x and away from the centre line in y, the
        // narrowest ones thinner than a pixel.
        ProjectState s = plume(70, 50, 15);
        for (int i = 1; i <= s.nx; ++i) {
            const double t = static_cast<double>(i - 1) / (s.nx - 1);
            s.gridX[static_cast<std::size_t>(i)] = static_cast<float>(750.0 * t * t);
        }
        for (int j = 1; j <= s.ny; ++j) {
            const double t = 2.0 * (j - 1) / (s.ny - 1) - 1.0;
            s.gridY[static_cast<std::size_t>(j)] = static_cast<float>(50.0 * t * std::fabs(t));
        }
        out.push_back({"uneven node spacing", s});
    }
    {
        // A view window away from the grid window: the grid runs off the
        // frame to the left and above, to negative logical coordinates.
        ProjectState s = plume(80, 80, 20);
        s.viewXMin = 200.0f;
        s.viewYMin = -75.0f;
        out.push_back({"shifted view window", s});
    }
    {
        ProjectState s = plume(50, 90, 20);
        s.scaleMode = 0;
        out.push_back({"frame without the aspect fit", s});
    }
    return out;
}

QImage whitePage() {
    QImage image(kPage.width, kPage.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ColorContourImage, EveryPixelIsThatOfTheBandPolygons) {
    for (Grid& g : grids()) {
        ViewLayout layout = layOutPage(kPage);
        fitPlotFrame(layout, g.state);
        computeScales(layout, g.state);
        ViewFonts fonts = createViewFonts(kPage.height);

        QImage drawn = whitePage();
        {
            QPainter painter(&drawn);
            QtCanvas canvas(painter);
            drawColorContour(canvas, g.state, layout, fonts);
        }

        RecordingCanvas recording;
        drawColorContour(recording, g.state, layout, fonts);
        const std::vector<RecordedCall> polygons = recording.callsOf(CanvasOp::Polygon);
        ASSERT_GT(polygons.size(), 1000u) << g.name;
        QImage reference = whitePage();
        {
            QPainter painter(&reference);
            for (const RecordedCall& call : polygons) {
                testing::drawReferencePolygon(painter, call.points, call.state.pen,
                                              call.state.brush.color);
            }
            QtCanvas canvas(painter);
            drawLegend(canvas, g.state, layout, fonts);
        }
        EXPECT_EQ(testing::differingPixels(drawn, reference), 0) << g.name;
    }
}

} // namespace
} // namespace wysk
