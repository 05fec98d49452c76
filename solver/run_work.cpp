#include "solver/run_work.h"

#include <algorithm>
#include <cmath>

namespace velmor {

namespace {

// Round costs in microseconds, from profiles of whole runs.
constexpr double perFactor = 0.05;       // an unbounded factor (error functions, exponentials)
constexpr double perSeriesTerm = 0.005;  // a bounded series term through its Euler sum
constexpr double perReleaseStep = 0.001; // a node's step of the tabulated time integral
constexpr double perListedValue = 0.05;  // a value formatted for the listing
// A bounded series sums about this many terms before it converges.
constexpr double typicalTerms = 30.0;

// One factor of a direction: a series of typical length where the
// direction is bounded, a closed form otherwise.
double factorCost(int bounded, int nmax) {
    return bounded != 0 ? std::min(static_cast<double>(nmax), typicalTerms) * perSeriesTerm
                        : perFactor;
}

// The output steps of a data set, KBEGIN, KBEGIN + KINT, ... up to KEND.
int outputCount(const DataSet& ds) {
    return ds.KINT > 0 ? std::max(0, (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT) : 0;
}

} // namespace

double gridRunWork(const DataSet& ds) {
    const double nodes = static_cast<double>(ds.x.size()) * static_cast<double>(ds.y.size()) *
                         static_cast<double>(ds.z.size());
    const double tables = static_cast<double>(ds.KEND) *
                          (static_cast<double>(ds.y.size()) * factorCost(ds.IWIDTH, ds.NMAX) +
                           static_cast<double>(ds.z.size()) * factorCost(ds.IDEPTH, ds.NMAX));
    double releaseSteps = 0.0;
    const int outputs = outputCount(ds);
    for (int k = 0; k < outputs; ++k) {
        releaseSteps += static_cast<double>(ds.KBEGIN + k * ds.KINT);
    }
    const double xTables = static_cast<double>(ds.x.size()) * releaseSteps * perFactor;
    const double listed = ds.INTERMIT != 0 ? outputs + 1.0 : 1.0;
    return tables + xTables + nodes * (releaseSteps * perReleaseStep + listed * perListedValue);
}

double observationRunWork(const DataSet& ds, int ngl) {
    const double atPoint =
        perFactor + factorCost(ds.IWIDTH, ds.NMAX) + factorCost(ds.IDEPTH, ds.NMAX);
    return static_cast<double>(ds.points.size()) * static_cast<double>(outputCount(ds)) *
           (static_cast<double>(ngl) * atPoint + perListedValue);
}

int threadsForWork(double microseconds, int available) {
    const double worth = std::floor(microseconds / minimumWorkPerThread);
    return static_cast<int>(std::clamp(worth, 1.0, static_cast<double>(std::max(1, available))));
}

void useThreadsForWork(WorkerPool& pool, const RunOptions& options, double microseconds) {
    pool.useAtMost(options.threadsGiven ? options.threads
                                        : threadsForWork(microseconds, options.threads));
}

} // namespace velmor
