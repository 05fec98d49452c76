// The color contour of a 100 x 100 plume with 20 bands drawn into the
// 850 x 1100 page image, as a repaint or a PNG export draws it: the bands
// with their legend, and the whole page with the axes as the view draws it.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "bench/plot/plume_state.h"
#include "frontend/plot/color_contour.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

struct PageDrawing {
    PageDrawing() : state(bench::plumeState(100, 100, 20)), image(850, 1100, QImage::Format_RGB32) {
        layout = layOutPage({850, 1100});
        fitPlotFrame(layout, state);
        computeScales(layout, state);
        fonts = createViewFonts(1100);
    }
    void draw(bool wholePage = false) {
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            QtCanvas canvas(painter);
            if (wholePage) {
                drawView(canvas, layout, state, fonts);
            } else {
                drawColorContour(canvas, state, layout, fonts);
            }
        }
        painter.end();
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    QImage image;
};

void BM_ColorContour100x100Bands20(benchmark::State& st) {
    PageDrawing page;
    for (auto _ : st) {
        page.draw();
        benchmark::DoNotOptimize(page.image.constBits());
    }
}
BENCHMARK(BM_ColorContour100x100Bands20)->Unit(benchmark::kMillisecond);

void BM_ColorContourPage100x100Bands20(benchmark::State& st) {
    PageDrawing page;
    page.state.displayMode = kDisplayColorContour;
    for (auto _ : st) {
        page.draw(true);
        benchmark::DoNotOptimize(page.image.constBits());
    }
}
BENCHMARK(BM_ColorContourPage100x100Bands20)->Unit(benchmark::kMillisecond);

// The bands and legend followed by PNG encoding, the whole of a picture export.
void BM_ColorContour100x100Bands20Png(benchmark::State& st) {
    PageDrawing page;
    for (auto _ : st) {
        page.draw();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page.image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_ColorContour100x100Bands20Png)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
