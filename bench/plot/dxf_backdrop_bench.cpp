// A repaint of the whole page with a DXF site plan of 100,000 line segments
// under the color contour of a 100 x 100 plume, the plan looked up through
// the document's DXF cache as every repaint does: the same repaint without
// the plan beside it (the anchor), and the first read and parse of the file.
// The counter "reads" is how often the file was read in all repaints.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <random>
#include <string>

#include "bench/plot/plume_state.h"
#include "frontend/model/text_file.h"
#include "frontend/plot/dxf_cache.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

constexpr int kSegments = 100000;

// kSegments LINE entities scattered over the plume's window.
std::string sitePlan() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, 750.0f);
    std::uniform_real_distribution<float> y(-50.0f, 50.0f);
    std::uniform_real_distribution<float> step(-5.0f, 5.0f);
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < kSegments; ++i) {
        const float x0 = x(random);
        const float y0 = y(random);
        text += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(x0) + "\n 20\n" + std::to_string(y0) +
                "\n 11\n" + std::to_string(x0 + step(random)) + "\n 21\n" +
                std::to_string(y0 + step(random)) + "\n";
    }
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

struct PlanPage {
    PlanPage() : state(bench::plumeState(100, 100, 20)), image(850, 1100, QImage::Format_RGB32) {
        state.displayMode = kDisplayColorContour;
        layout = layOutPage({850, 1100});
        layOutDrawing(layout, state);
        fonts = createViewFonts(1100);
        path = dir.filePath(QStringLiteral("site.dxf")).toStdString();
        std::ofstream(path, std::ios::binary) << sitePlan();
    }
    void draw(bool withPlan) {
        BackdropPictures pictures;
        if (withPlan) {
            pictures.dxf = cache.lookup(path).drawing;
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            QtCanvas canvas(painter);
            drawView(canvas, layout, state, fonts, pictures);
        }
        painter.end();
    }
    QTemporaryDir dir;
    std::string path;
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    QImage image;
    DxfCache cache;
};

void BM_RepaintColorContour(benchmark::State& st) {
    PlanPage page;
    for (auto _ : st) {
        page.draw(false);
        benchmark::DoNotOptimize(page.image.constBits());
    }
}
BENCHMARK(BM_RepaintColorContour)->Unit(benchmark::kMillisecond);

void BM_RepaintColorContourOverDxf100kSegments(benchmark::State& st) {
    PlanPage page;
    page.draw(true); // the first paint reads the file
    for (auto _ : st) {
        page.draw(true);
        benchmark::DoNotOptimize(page.image.constBits());
    }
    st.counters["reads"] = page.cache.reads();
}
BENCHMARK(BM_RepaintColorContourOverDxf100kSegments)->Unit(benchmark::kMillisecond);

void BM_ReadDxf100kSegments(benchmark::State& st) {
    PlanPage page;
    const Result<std::string> text = readTextFile(page.path);
    for (auto _ : st) {
        benchmark::DoNotOptimize(parseDxf(*text).entities.size());
    }
}
BENCHMARK(BM_ReadDxf100kSegments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
