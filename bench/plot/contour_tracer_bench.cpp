// Tracing the contour lines alone: 10 levels on a 1000 x 1000 plume, the
// pieces counted and discarded.

#include <benchmark/benchmark.h>

#include "bench/plot/plume_state.h"
#include "frontend/plot/contour_tracer.h"

namespace wysk {
namespace {

// Ignores the coordinates and only adds up counts, so storing or drawing the lines adds nothing to
// the measured time. Pieces of 5 and 3 points leave points at 8.
class CountingSink final : public ContourPieceSink {
public:
    void piece(const float*, const float*, int count) override {
        ++pieces;
        points += count;
    }
    long pieces = 0;
    long points = 0;
};

void BM_TraceLines1000x1000Levels10(benchmark::State& st) {
    const ProjectState state = bench::plumeState(1000, 1000, 10);
    long points = 0;
    for (auto _ : st) {
        // Tracer and sink are new in each pass: building the tracer is part of the time, and the
        // counts start again from zero.
        ContourTracer tracer(contourGridOf(state));
        CountingSink sink;
        for (int k = 0; k < state.contourCount; ++k) {
            tracer.traceLevel(state.contourValues[static_cast<std::size_t>(k)], sink);
        }
        // Overwritten, not summed, so the counter reports one pass over the levels.
        points = sink.points;
        benchmark::DoNotOptimize(points);
    }
    st.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceLines1000x1000Levels10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wysk
