// Entry point of the solver benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
