#include "frontend/plot/backdrop_drawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backdrop_fixtures.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/dxf_drawing.h"
#include "frontend/plot/emf_reader.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "metafile_bytes.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);

// Two rows: red on top, blue below.
const Bitmap kRedOverBlue{2, 2, {kRed, kRed, kBlue, kBlue}};

// The start-up view on the default page, the pictures placed at the grid
// window.
struct PlacedAtGridWindow {
    ProjectState state = testing::startUpWithPlume();
    ViewLayout layout;
    ViewFonts fonts;

    PlacedAtGridWindow() {
        initializeView(state, {850, 1100}, layout, fonts);
        state.bitmapXMin = state.metafileXMin = state.xMin;
        state.bitmapXMax = state.metafileXMax = state.xMax;
        state.bitmapYMin = state.metafileYMin = state.yMin;
        state.bitmapYMax = state.metafileYMax = state.yMax;
        // Only the frame over the pictures.
        state.hasResults = 0;
        layOutDrawing(layout, state);
    }

    QImage drawn(const BackdropPictures& pictures) {
        QImage image(850, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            QtCanvas canvas(painter);
            drawView(canvas, layout, state, fonts, pictures);
        }
        painter.end();
        return image;
    }
};

Color pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffffu;
}

TEST(BackdropPlacement, BitmapAtTheGridWindowFillsTheFrameTopRowAlongYMax) {
    PlacedAtGridWindow view;
    const Rect f = view.layout.plotFrame;
    RecordingCanvas recorded;
    paintBitmap(recorded, view.layout, view.state, kRedOverBlue);
    ASSERT_EQ(recorded.callsOf(CanvasOp::Bitmap).size(), 1U);
    // The top row goes to the edge of yMax, the frame's bottom.
    EXPECT_EQ(recorded.callsOf(CanvasOp::Bitmap)[0].rect, (Rect{f.left, f.bottom, f.right, f.top}));

    const QImage image = view.drawn({&kRedOverBlue, nullptr, nullptr});
    // Inside the frame lines: blue under the top edge (yMin), red over the
    // bottom edge (yMax); nothing outside the frame.
    EXPECT_EQ(pixel(image, f.left + 1, f.top + 1), kBlue);
    EXPECT_EQ(pixel(image, f.right - 1, f.top + 1), kBlue);
    EXPECT_EQ(pixel(image, f.left + 1, f.bottom - 1), kRed);
    EXPECT_EQ(pixel(image, f.right - 1, f.bottom - 1), kRed);
    EXPECT_EQ(pixel(image, f.left + 1, (f.top + f.bottom) / 2 - 1), kBlue);
    EXPECT_EQ(pixel(image, f.left + 1, (f.top + f.bottom) / 2), kRed);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{f.left - 1, f.top + 5},
                                                               {f.right + 1, f.top + 5},
                                                               {f.left + 5, f.top - 1},
                                                               {f.left + 5, f.bottom + 1}}) {
        EXPECT_EQ(pixel(image, x, y), kWhite) << x << "," << y;
    }
}

TEST(BackdropPlacement, MetafileIsUpsideDownLikeTheBitmap) {
    // Red over the picture's top half.
    const Result<std::string> svg =
        readEmf(testing::metafileBytes(100, 100, {0, 0, 100, 50, 0x0000ff}));
    ASSERT_TRUE(svg.ok());
    PlacedAtGridWindow view;
    const Rect f = view.layout.plotFrame;
    const QImage image = view.drawn({nullptr, &*svg, nullptr});
    // The picture's top edge lies along yMax, the frame's bottom.
    EXPECT_EQ(pixel(image, (f.left + f.right) / 2, f.bottom - 20), kRed);
    EXPECT_EQ(pixel(image, (f.left + f.right) / 2, f.top + 20), kWhite);
}

// Which backdrop calls a drawing made, in order.
std::vector<CanvasOp> backdropOps(const RecordingCanvas& canvas) {
    std::vector<CanvasOp> ops;
    for (const RecordedCall& call : canvas.calls()) {
        if (call.op == CanvasOp::Bitmap || call.op == CanvasOp::Svg ||
            call.op == CanvasOp::Ellipse) {
            ops.push_back(call.op);
        }
    }
    return ops;
}

TEST(BackdropOrder, BitmapThenDxfThenMetafileUnderTheMapButNotInTheComparison) {
    ProjectState state = testing::startUpWithPlume();
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, {850, 1100}, layout, fonts);
    const DxfDrawing dxf = parseDxf(testing::entitiesText({{0, "POINT"}, {10, "100"}, {20, "0"}}));
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>";
    const BackdropPictures pictures{&kRedOverBlue, &svg, &dxf};
    for (const int mode : {kDisplayContourLines, kDisplayColorMap, kDisplayColorContour}) {
        SCOPED_TRACE(mode);
        state.displayMode = mode;
        layOutDrawing(layout, state);
        RecordingCanvas canvas;
        drawView(canvas, layout, state, fonts, pictures);
        EXPECT_EQ(backdropOps(canvas),
                  (std::vector<CanvasOp>{CanvasOp::Bitmap, CanvasOp::Ellipse, CanvasOp::Svg}));
        // Before the axes and the map: the first text is an axis label.
        ASSERT_GE(canvas.calls().size(), 4U);
        EXPECT_EQ(canvas.calls()[0].op, CanvasOp::Bitmap);
        // Drawn with OnDraw's black pen and brush.
        EXPECT_EQ(canvas.calls()[1].state.brush, (Brush{false, kBlack}));
    }
    state.displayMode = kDisplayComparison;
    state.hasComparison = 1;
    layOutDrawing(layout, state);
    RecordingCanvas comparison;
    drawView(comparison, layout, state, fonts, pictures);
    RecordingCanvas bare;
    drawView(bare, layout, state, fonts);
    // The plot's own dots only.
    EXPECT_EQ(backdropOps(comparison), backdropOps(bare));
    EXPECT_TRUE(comparison.callsOf(CanvasOp::Bitmap).empty());
    EXPECT_TRUE(comparison.callsOf(CanvasOp::Svg).empty());
}

} // namespace
} // namespace wysk
