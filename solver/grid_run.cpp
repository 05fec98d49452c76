#include "solver/grid_run.h"

#include "solver/concentration_file.h"
#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/grid_evaluation.h"
#include "solver/run_work.h"

#include <cstddef>
#include <string>

namespace velmor {

namespace {

// One printed distribution: the case's heading at time T, then GRIDPRINT for
// every z level, each writing its level to the listing and rewriting vm1.con
// with the first level (its records formed once into `firstLevel`). Every
// rewrite of one distribution leaves the same bytes in vm1.con, so the file
// is written once, after the first level's block.
void printLevels(const DataSet& ds, const GridEvaluation& g, const LevelLayout& layout, double T,
                 ListingWriter& listing, const std::filesystem::path& concentrationPath,
                 WorkerPool& pool, std::string& firstLevel) {
    listing.distributionHeading(ds.CASE, T);
    if (ds.NZ == 0) {
        return;
    }
    gridConcentrationText(g.level(1), ds.NX, ds.NY, pool, firstLevel);
    for (int l = 1; l <= ds.NZ; ++l) {
        listing.levelBlock(ds.z[static_cast<std::size_t>(l - 1)], layout, g.level(l), pool);
        if (l == 1) {
            rewriteConcentrationFile(concentrationPath, firstLevel);
        }
    }
}

void runDataSet(const DataSet& ds, ListingWriter& listing,
                const std::filesystem::path& concentrationPath, const RunOptions& options,
                WorkerPool& pool) {
    const DataSetSetup setup = setUpDataSet(ds, listing);
    useThreadsForWork(pool, options, gridRunWork(ds));
    GridEvaluation g(ds, setup, options, pool);
    listing.warnings(g.fillTables());
    const LevelLayout layout(ds.x, ds.y);
    std::string firstLevel;

    const int NOUT = (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT;
    int KT = ds.KBEGIN;
    double T = 0.0;
    for (int out = 1; out <= NOUT; ++out) {
        // With intermittent output the previous output time's values are
        // listed before the next is computed (all zero before the first).
        if (ds.INTERMIT != 0) {
            printLevels(ds, g, layout, T, listing, concentrationPath, pool, firstLevel);
        }
        T = static_cast<double>(KT - 1) * ds.dt;
        g.computeOutput(KT);
        KT += ds.KINT;
    }
    // The steady-state tolerance is only echoed: every run reaches its last
    // output time and says so.
    listing.notice();
    printLevels(ds, g, layout, T, listing, concentrationPath, pool, firstLevel);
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
