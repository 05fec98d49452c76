// A repaint of the map view at zoom factor 4, as the window repaints it
// while the user scrolls: the 100 x 100 plume with 20 levels as a color
// contour, and as contour lines with their labels. One 60 Hz frame is
// 16.7 ms.

#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/plot/plume_state.h"
#include "frontend/app/wysk_doc.h"
#include "frontend/app/wysk_view.h"
#include "frontend/model/project_state.h"

namespace wysk {
namespace {

// The document and its view in a 1024 x 768 window, laid out, zoomed in 4
// times on the middle of the map frame.
struct ZoomedView {
    explicit ZoomedView(int displayMode) : doc(nullptr), view(doc) {
        doc.state() = bench::plumeState(100, 100, 20);
        doc.state().displayMode = displayMode;
        view.resize(1024, 768);
        view.show();
        // The first layout with the default fonts, then factor 1.
        view.onInitialUpdate();
        view.onUpdate();
        const Rect frame = view.layout().plotFrame;
        view.zoomAtPoint(Point{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2},
                         4.0f);
        image = QImage(view.viewport()->size(), QImage::Format_RGB32);
    }
    void repaint() { view.viewport()->render(&image); }

    CWyskDoc doc;
    CWyskView view;
    QImage image;
};

void repaintBenchmark(benchmark::State& st, int displayMode) {
    ZoomedView zoomed(displayMode);
    if (zoomed.view.zoom().zoomFactor() != 4.0f) {
        st.SkipWithError("the view did not zoom");
        return;
    }
    for (auto _ : st) {
        zoomed.repaint();
        benchmark::DoNotOptimize(zoomed.image.constBits());
    }
}

void BM_ViewRepaintColorContourZoom4(benchmark::State& st) {
    repaintBenchmark(st, kDisplayColorContour);
}
BENCHMARK(BM_ViewRepaintColorContourZoom4)->Unit(benchmark::kMillisecond);

void BM_ViewRepaintContourLinesZoom4(benchmark::State& st) {
    repaintBenchmark(st, kDisplayContourLines);
}
BENCHMARK(BM_ViewRepaintContourLinesZoom4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
