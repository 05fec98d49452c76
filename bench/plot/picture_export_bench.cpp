// The picture exports of the start-up color contour (a Domenico-Robins run of
// the start-up project, 41 x 41 nodes) on the 850 x 1100 page, each format
// in the same run: the bytes of the file as the export makes them, and the
// whole export into a file. The "bytes" counter is the size of the file.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>

#include "frontend/model/model_commands.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/picture_export.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {
namespace {

constexpr Size kPage{850, 1100};

struct StartUpPicture {
    StartUpPicture() {
        runDomenicoRobinsModel(state);
        initializeView(state, kPage, layout, fonts);
        layOutDrawing(layout, state);
        target.clientSize = kPage;
        draw = [this](Canvas& canvas) { return drawView(canvas, layout, state, fonts); };
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    PictureTarget target;
    PictureDrawing draw;
};

void BM_PictureBytes(benchmark::State& st, PictureFormat format) {
    StartUpPicture picture;
    std::size_t size = 0;
    for (auto _ : st) {
        const Result<std::string> bytes = pictureBytes(format, picture.draw, picture.target);
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BM_PictureBytes, emf, PictureFormat::Emf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, png, PictureFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, bmp, PictureFormat::Bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, svg, PictureFormat::Svg)->Unit(benchmark::kMillisecond);

// The File > Export Graphics work after the dialog: drawing, encoding and
// the atomic write beside the target.
void BM_ExportFile(benchmark::State& st, const char* name) {
    StartUpPicture picture;
    QTemporaryDir dir;
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    for (auto _ : st) {
        const Status written = writePictureFile(path, picture.draw, picture.target);
        if (!written) {
            st.SkipWithError(written.message().c_str());
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_ExportFile, emf, "map.emf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFile, png, "map.png")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
