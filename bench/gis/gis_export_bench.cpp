// The map exports of a 100 x 100 plume with 20 contour levels, each a whole
// export as the batch job runs it: tracing, GDAL's writing, and the atomic
// replacement of the file in a scratch directory. The contour layers'
// tracing is timed alone as well, to show what GDAL adds.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/plot/plume_state.h"
#include "frontend/gis/contour_export.h"
#include "frontend/gis/contour_geometry.h"
#include "frontend/gis/geotiff_export.h"

namespace wysk {
namespace {

// Owns one temporary directory for a benchmark function. Declared before the timing loop, it is
// deleted with the exported files when the function returns, so neither its creation nor its
// removal is timed.
class Scratch {
public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wysk-gis-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real directory name only after the call succeeds.
        if (mkdtemp(pattern.data()) != nullptr) {
            directory_ = pattern;
        }
    }
    // A copy would share the directory, and the first destructor to run would delete it under the
    // other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(directory_); }
    std::string file(const std::string& name) const { return directory_ + "/" + name; }

private:
    std::string directory_;
};

const MapPlacement kPlacement{500000, 4200000, "EPSG:32633"};

void BM_GeoTiff100x100(benchmark::State& st) {
    const ProjectState state = bench::plumeState(100, 100, 20);
    const Scratch scratch;
    const std::string path = scratch.file("plume.tif");
    // The path stays the same, so the first pass creates the file and later passes replace it.
    for (auto _ : st) {
        if (!writeGeoTiff(state, path, kPlacement)) {
            st.SkipWithError("the GeoTIFF was not written");
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
    }
}
BENCHMARK(BM_GeoTiff100x100)->Unit(benchmark::kMillisecond);

// The three formats share this body and differ only in the extension of name, as
// writeContourLayers gets no other format argument.
void contourLayers(benchmark::State& st, const char* name) {
    const ProjectState state = bench::plumeState(100, 100, 20);
    const Scratch scratch;
    const std::string path = scratch.file(name);
    for (auto _ : st) {
        if (!writeContourLayers(state, path, kPlacement)) {
            st.SkipWithError("the contour layers were not written");
            break;
        }
    }
    // Traced once more outside the timed loop, from the same state and placement, just to report
    // how many lines and bands one export covers.
    const ContourGeometry geometry = traceContourGeometry(state, kPlacement);
    st.counters["lines"] = static_cast<double>(geometry.lines.size());
    st.counters["polygons"] = static_cast<double>(geometry.bands.size());
}

void BM_GeoJsonContours100x100Levels20(benchmark::State& st) {
    contourLayers(st, "plume.geojson");
}
BENCHMARK(BM_GeoJsonContours100x100Levels20)->Unit(benchmark::kMillisecond);

void BM_GeoPackageContours100x100Levels20(benchmark::State& st) {
    contourLayers(st, "plume.gpkg");
}
BENCHMARK(BM_GeoPackageContours100x100Levels20)->Unit(benchmark::kMillisecond);

void BM_ShapefileContours100x100Levels20(benchmark::State& st) {
    contourLayers(st, "plume.shp");
}
BENCHMARK(BM_ShapefileContours100x100Levels20)->Unit(benchmark::kMillisecond);

void BM_ContourGeometry100x100Levels20(benchmark::State& st) {
    const ProjectState state = bench::plumeState(100, 100, 20);
    for (auto _ : st) {
        const ContourGeometry geometry = traceContourGeometry(state, kPlacement);
        // Using the pointer keeps the otherwise unread geometry from being optimized away.
        benchmark::DoNotOptimize(geometry.bands.data());
    }
}
BENCHMARK(BM_ContourGeometry100x100Levels20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
