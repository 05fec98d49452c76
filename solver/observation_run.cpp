#include "solver/observation_run.h"

#include "solver/concentration_file.h"
#include "solver/numerics/time_integration.h"
#include "solver/worker_pool.h"

#include <cstddef>
#include <vector>

namespace velmor {

double pointConcentration(const ObservationPoint& pt, double t, int j, const DataSet& ds,
                          const DataSetSetup& setup, std::span<const double> xi,
                          std::span<const double> omega, SeriesWarnings& warnings) {
    const DerivedQuantities& d = setup.derived;
    double I = POINTINT(pt, t, j, setup.params, setup.eigen, xi, omega, setup.rates, warnings);
    if (ds.INSTANT == 0) {
        I = 2.0 * I / ds.dt;
    }
    return d.Q * I * d.SRCDEN * d.UNITF / (d.R * ds.n);
}

void MODE1RUN(DeckReader& deck, ListingWriter& listing, std::span<const double> xi,
              std::span<const double> omega, const std::filesystem::path& concentrationPath,
              WorkerPool& pool) {
    const std::optional<DataSet> read = readDataSet(deck, RunKind::observation);
    if (!read) {
        return;
    }
    const DataSet& ds = *read;
    listing.banner();
    const DataSetSetup setup = setUpDataSet(ds, listing);

    const std::size_t count = ds.points.size();
    std::vector<double> C(count, 0.0);
    std::vector<SeriesWarnings> warnings(count);
    PointConcentrationFile file(concentrationPath);
    const int NOUT = (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT;
    int j = ds.KBEGIN;
    double t = 0.0;
    for (int out = 1; out <= NOUT; ++out, j += ds.KINT) {
        t = static_cast<double>(j - 1) * ds.dt;
        // Each point is computed by one worker with its own warning list;
        // lines and warnings then follow in the order of the points.
        pool.run(static_cast<int>(count), [&](int index) {
            const std::size_t k = static_cast<std::size_t>(index);
            SeriesWarnings& w = warnings[k];
            w.clear();
            C[k] = pointConcentration(ds.points[k], t, j, ds, setup, xi, omega, w);
        });
        for (std::size_t k = 0; k < count; ++k) {
            listing.warnings(warnings[k]);
            listing.pointLine(t, ds.points[k], C[k]);
        }
        if (j != ds.KBEGIN && ds.NRATE == 0) {
            file.writeBlock(t, ds.points, C);
        }
    }
    file.close();
    // The steady-state tolerance is only echoed: every run says it ran to
    // its last output time.
    listing.notice();
    listing.distributionHeading(ds.CASE, t);
}

} // namespace velmor
