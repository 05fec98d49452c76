// The main program of the benchmarks that draw with Qt: fonts, images and
// widgets need an application object (QGuiApplication for the drawing layer,
// QApplication for the window's widgets, chosen by the build as
// BENCH_APPLICATION). The platform plugin may be "offscreen" (no display).
#include <benchmark/benchmark.h>

// The class's header has the class's name.
#define BENCH_STRINGIFY(name) #name
#define BENCH_HEADER(name) BENCH_STRINGIFY(name)
#include BENCH_HEADER(BENCH_APPLICATION)

int main(int argc, char** argv) {
    BENCH_APPLICATION app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
