#pragma once
// The grid run's computation for one data set, apart from its listing: the
// y and z tables Ytab and Ztab, then the concentration at every node for an
// output step.
//
// Two ways give the same bits. The direct evaluation computes every table
// entry factor by factor and every node's time integral with TIMEINT, the x
// factor evaluated anew for every release step, on one thread. The fast path
// fills the tables with fillGridTables and tabulates the x factor once per
// grid column and output time (XFactorColumn, which keeps what earlier output
// times formed), the columns spread over the worker threads of the run's
// pool. C is kept column by column (for each grid column its levels, for
// each level its rows), so that each column, computed by exactly one worker,
// is a block of its own and no two workers write the same cache lines.

#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/level_values.h"
#include "solver/numerics/factor_table.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/x_factor_column.h"
#include "solver/run_options.h"
#include "solver/worker_pool.h"

#include <functional>
#include <vector>

namespace velmor {

class GridEvaluation {
public:
    // The fast path shares its work out over the threads of `pool`.
    GridEvaluation(const DataSet& ds, const DataSetSetup& setup, const RunOptions& options,
                   WorkerPool& pool);

    // Ytab(j, s), Ztab(l, s) for s = 1..KEND; returns the series warnings in
    // the order of the serial loop (step, then rows, then levels).
    SeriesWarnings fillTables();

    // C at every node for output step KT, at time (KT - 1)*dt. Throws
    // NonFiniteResult (finite_result.h) when a node's value is not finite.
    void computeOutput(int KT);

    // The same in two steps, so that other work shares the pass: C for
    // output step KT is computed into a second buffer while side(0) ...
    // side(sideCount - 1) run beside the nodes, on the same threads, and
    // may read level() (the previous output step's values, or zeros) all
    // the while; level() gives step KT's values once this returns. Then
    // requireFinite(KT) throws as computeOutput does.
    void computeOutputBeside(int KT, int sideCount, const std::function<void(int)>& side);
    void requireFinite(int KT) const;

    // C of z level l (1-based).
    LevelValues level(int l) const;

private:
    void fillTablesDirect(SeriesWarnings& warnings);
    double concentration(double I) const;
    void computeNodesDirect(double T, int N);
    void computeColumnTabulated(std::size_t i, double T, int N);

    const DataSet& ds_;
    const DataSetSetup& setup_;
    RunOptions options_;
    WorkerPool& pool_;
    FactorTable Ytab_;
    FactorTable Ztab_;
    std::vector<double> C_;               // column, then level, then row
    std::vector<double> next_;            // the output step being computed, as C_
    std::vector<XFactorColumn> xColumns_; // fast path: one per grid column
};

} // namespace velmor
