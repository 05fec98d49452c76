// The listing's and vm1.con's long runs of numbers: E12.3 and 1P E12.3 fields
// of one grid level's worth of concentrations (101 x 101 values of a plume,
// from the source's order of magnitude down to far below it), per value.
#include "solver/fortran_write.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

std::vector<double> plumeValues() {
    std::vector<double> v;
    for (int i = 0; i < 101; ++i) {
        for (int j = 0; j < 101; ++j) {
            const double dx = (i - 20) / 15.0;
            const double dy = (j - 50) / 12.0;
            v.push_back(3.7 * std::exp(-dx * dx - dy * dy));
        }
    }
    return v;
}

template <char* (*put)(char*, double, int, int)> void formatValues(benchmark::State& state) {
    const std::vector<double> values = plumeValues();
    std::string text(values.size() * 12, ' ');
    for (auto _ : state) {
        char* at = text.data();
        for (double v : values) {
            at = put(at, v, 12, 3);
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}

void BM_ListingFieldsE12Point3(benchmark::State& state) {
    formatValues<velmor::putE>(state);
}
BENCHMARK(BM_ListingFieldsE12Point3);

void BM_ConcentrationFieldsScaledE12Point3(benchmark::State& state) {
    formatValues<velmor::putScaledE>(state);
}
BENCHMARK(BM_ConcentrationFieldsScaledE12Point3);

} // namespace
