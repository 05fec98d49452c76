// The picture exports of the start-up color contour (a Domenico-Robins run of
// the start-up project, 41 x 41 nodes) on the 850 x 1100 page, each format
// in the same run: the bytes of the file as the export makes them, and the
// whole export into a file. The "bytes" counter is the size of the file.
// The same picture over backdrop maps (a bitmap under a site plan of
// property lines across the map and buildings over a quarter of it) shows
// what the backdrops add.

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

// A site plan over the grid window: property lines on a 10 x 10 grid and
// filled buildings over a quarter of it, the rest bare.
std::string sitePlanSvg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" "
                      "height=\"1000\" viewBox=\"0 0 1000 1000\">";
    for (int i = 0; i <= 1000; i += 100) {
        const std::string at = std::to_string(i);
        svg += "<line x1=\"" + at + "\" y1=\"0\" x2=\"" + at +
               "\" y2=\"1000\" stroke=\"#808080\"/><line x1=\"0\" y1=\"" + at +
               "\" x2=\"1000\" y2=\"" + at + "\" stroke=\"#808080\"/>";
    }
    for (int y = 0; y < 500; y += 100) {
        for (int x = 0; x < 500; x += 100) {
            svg += "<rect x=\"" + std::to_string(x + 10) + "\" y=\"" + std::to_string(y + 10) +
                   "\" width=\"80\" height=\"80\" fill=\"#c08040\" stroke=\"#000000\"/>";
        }
    }
    return svg + "</svg>";
}

// A 64 x 64 aerial photograph in shades of green.
Bitmap aerialBitmap() {
    Bitmap bitmap{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bitmap.pixels.push_back(rgb(40 + x, 120 + y, 40));
        }
    }
    return bitmap;
}

struct StartUpPicture {
    explicit StartUpPicture(bool withBackdrops = false) {
        runDomenicoRobinsModel(state);
        initializeView(state, kPage, layout, fonts);
        layOutDrawing(layout, state);
        state.bitmapXMin = state.metafileXMin = state.xMin;
        state.bitmapXMax = state.metafileXMax = state.xMax;
        state.bitmapYMin = state.metafileYMin = state.yMin;
        state.bitmapYMax = state.metafileYMax = state.yMax;
        if (withBackdrops) {
            backdrops = {&bitmap, &svg, nullptr};
        }
        target.clientSize = kPage;
        draw = [this](Canvas& canvas) { return drawView(canvas, layout, state, fonts, backdrops); };
    }
    ProjectState state;
    ViewLayout layout;
    ViewFonts fonts;
    Bitmap bitmap = aerialBitmap();
    std::string svg = sitePlanSvg();
    BackdropPictures backdrops;
    PictureTarget target;
    PictureDrawing draw;
};

void BM_PictureBytes(benchmark::State& st, PictureFormat format, bool withBackdrops) {
    StartUpPicture picture(withBackdrops);
    std::size_t size = 0;
    for (auto _ : st) {
        const Result<std::string> bytes = pictureBytes(format, picture.draw, picture.target);
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BM_PictureBytes, emf, PictureFormat::Emf, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, png, PictureFormat::Png, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, bmp, PictureFormat::Bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, svg, PictureFormat::Svg, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, emf_over_backdrops, PictureFormat::Emf, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureBytes, png_over_backdrops, PictureFormat::Png, true)
    ->Unit(benchmark::kMillisecond);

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
