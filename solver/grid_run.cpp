#include "solver/grid_run.h"

#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/distribution_text.h"
#include "solver/grid_evaluation.h"
#include "solver/run_work.h"

namespace velmor {

namespace {

void runDataSet(const DataSet& ds, ListingWriter& listing,
                const std::filesystem::path& concentrationPath, const RunOptions& options,
                WorkerPool& pool) {
    const DataSetSetup setup = setUpDataSet(ds, listing);
    useThreadsForWork(pool, options, gridRunWork(ds));
    GridEvaluation g(ds, setup, options, pool);
    listing.warnings(g.fillTables());
    const LevelLayout layout(ds.x, ds.y);
    DistributionText text(ds, layout);
    auto compose = [&](int piece) { text.compose(piece, g); };

    const int NOUT = (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT;
    int KT = ds.KBEGIN;
    double T = 0.0;
    for (int out = 1; out <= NOUT; ++out) {
        // With intermittent output the previous output time's values are
        // listed before the next is computed (all zero before the first);
        // their text is composed while the next output time is computed,
        // and written before its values are checked.
        const int pieces = ds.INTERMIT != 0 ? text.pieces() : 0;
        const double listedT = T;
        T = static_cast<double>(KT - 1) * ds.dt;
        g.computeOutputBeside(KT, pieces, compose);
        if (ds.INTERMIT != 0) {
            text.write(ds.CASE, listedT, listing, concentrationPath);
        }
        g.requireFinite(KT);
        KT += ds.KINT;
    }
    // The steady-state tolerance is only echoed: every run reaches its last
    // output time and says so.
    listing.notice();
    pool.run(text.pieces(), compose);
    text.write(ds.CASE, T, listing, concentrationPath);
}

} // namespace

void MODE0RUN(DeckReader& deck, ListingWriter& listing,
              const std::filesystem::path& concentrationPath, const RunOptions& options,
              WorkerPool& pool) {
    while (const std::optional<DataSet> ds = readDataSet(deck, RunKind::grid)) {
        runDataSet(*ds, listing, concentrationPath, options, pool);
    }
}

} // namespace velmor
