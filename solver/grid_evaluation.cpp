/*
 * Computes the concentration at each node of an x, y, z grid, one output time per call. fillTables
 * must run before the first output, because the time integrals read the y and z factors it
 * tabulates for each release step. An output is formed in next_ and swapped into C_ when complete,
 * so level() shows the previous output until then. The reference option evaluates node by node;
 * otherwise the x columns are shared out over the worker pool. computeOutput also checks the
 * result for non-finite values, while computeOutputBeside leaves that call to its caller.
 */
#include "solver/grid_evaluation.h"

#include "solver/finite_result.h"
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/grid_tables.h"
#include "solver/numerics/time_integration.h"

#include <cstddef>
#include <string>

namespace velmor {

namespace {

// Grid indices count from 1, so k must lie in 1..v.size().
double coordinate(const std::vector<double>& v, int k) {
    return v[static_cast<std::size_t>(k - 1)];
}

std::size_t nodeCount(const DataSet& ds) {
    // Each factor is widened before multiplying, so the product is not formed in int.
    return static_cast<std::size_t>(ds.NX) * static_cast<std::size_t>(ds.NY) *
           static_cast<std::size_t>(ds.NZ);
}

} // namespace

GridEvaluation::GridEvaluation(const DataSet& ds, const DataSetSetup& setup,
                               const RunOptions& options, WorkerPool& pool)
    : ds_(ds), setup_(setup), options_(options), pool_(pool), Ytab_(ds.NY, ds.KEND),
      Ztab_(ds.NZ, ds.KEND), C_(nodeCount(ds), 0.0), next_(nodeCount(ds), 0.0) {
    // One object per x node is kept for all outputs; the direct evaluation does not use them.
    if (!options.reference) {
        xColumns_.reserve(static_cast<std::size_t>(ds.NX));
        for (int i = 1; i <= ds.NX; ++i) {
            xColumns_.emplace_back(coordinate(ds.x, i), ds.KEND);
        }
    }
}

// Storage runs by column, level, then row, so a level starts NY values after the one before and
// steps NZ * NY from one x to the next. With NY = 3 and NZ = 2, level 2 starts at offset 3 with
// step 6. The pointer belongs to the buffer that the next output's swap hands to next_, so take
// the level anew after each output.
LevelValues GridEvaluation::level(int l) const {
    const std::size_t NY = static_cast<std::size_t>(ds_.NY);
    const std::size_t NZ = static_cast<std::size_t>(ds_.NZ);
    return {C_.data() + NY * static_cast<std::size_t>(l - 1), NZ * NY};
}

SeriesWarnings GridEvaluation::fillTables() {
    SeriesWarnings warnings;
    if (options_.reference) {
        fillTablesDirect(warnings);
    } else {
        fillGridTables(ds_.y, ds_.z, ds_.KEND, setup_.params, setup_.eigen, Ytab_, Ztab_, warnings,
                       pool_);
    }
    return warnings;
}

void GridEvaluation::fillTablesDirect(SeriesWarnings& warnings) {
    const TransportParams& p = setup_.params;
    const EigenData& e = setup_.eigen;
    for (int s = 1; s <= ds_.KEND; ++s) {
        // Step 1 is time 0, where Y0 and Z0 supply the factors; with dt = 0.5, step 3 is time 1.0.
        const double ts = static_cast<double>(s - 1) * ds_.dt;
        for (int j = 1; j <= ds_.NY; ++j) {
            const double y = coordinate(ds_.y, j);
            Ytab_.at(j, s) = s == 1 ? Y0(y, p) : yFactor(y, ts, p, e, warnings);
        }
        for (int l = 1; l <= ds_.NZ; ++l) {
            const double z = coordinate(ds_.z, l);
            Ztab_.at(l, s) = s == 1 ? Z0(z, p) : zFactor(z, ts, p, e, warnings);
        }
    }
}

void GridEvaluation::computeOutput(int KT) {
    computeOutputBeside(KT, 0, [](int) {});
    requireFinite(KT);
}

void GridEvaluation::computeOutputBeside(int KT, int sideCount,
                                         const std::function<void(int)>& side) {
    const double T = static_cast<double>(KT - 1) * ds_.dt;
    // A continuous release integrates over the release steps up to NDIS once
    // the discharge has ended.
    const int NDIS = setup_.derived.NDIS;
    // With NDIS = 10, output step 25 gives N = 10, but N = 25 when INSTANT is 0.
    const int N = (ds_.INSTANT == 0 || KT <= NDIS) ? KT : NDIS;
    if (options_.reference) {
        pool_.run(sideCount, side);
        computeNodesDirect(T, N);
    } else {
        // The side work is handed out first, then the grid columns.
        const int columns = ds_.NY == 0 || ds_.NZ == 0 ? 0 : ds_.NX;
        // Indices from sideCount on are x columns: with sideCount = 4, index 6 is column 2,
        // counted from 0. Each column writes its own stretch of next_, so the columns need no
        // lock.
        pool_.run(sideCount + columns, [&](int index) {
            if (index < sideCount) {
                side(index);
            } else {
                computeColumnTabulated(static_cast<std::size_t>(index - sideCount), T, N);
            }
        });
    }
    // This must follow the last column and side piece, as side work may still be reading the
    // previous output from C_.
    C_.swap(next_);
}

// One scan of the finished output, in storage order (column, level, row),
// so that both evaluations and every thread count name the same node.
void GridEvaluation::requireFinite(int KT) const {
    const std::size_t at = firstNonFinite(C_);
    if (at == C_.size()) {
        return;
    }
    const std::size_t NY = static_cast<std::size_t>(ds_.NY);
    const std::size_t NZ = static_cast<std::size_t>(ds_.NZ);
    // Undoes the storage order: with NY = 3 and NZ = 2, index 10 gives j = 1, l = 1, i = 1,
    // reported as node (2, 2, 2). A hit means C_ is not empty, so neither divisor is zero.
    const std::size_t j = at % NY;
    const std::size_t l = at / NY % NZ;
    const std::size_t i = at / (NY * NZ);
    refuseNonFinite(ds_,
                    "node (" + std::to_string(i + 1) + ", " + std::to_string(j + 1) + ", " +
                        std::to_string(l + 1) + ")",
                    KT, C_[at]);
}

// The concentration of a node from its time integral I.
double GridEvaluation::concentration(double I) const {
    const DerivedQuantities& d = setup_.derived;
    if (ds_.INSTANT == 0) {
        I = 2.0 * I / ds_.dt;
    }
    return (1.0 / (d.R * ds_.n)) * d.SRCDEN * d.Q * I * d.UNITF;
}

void GridEvaluation::computeNodesDirect(double T, int N) {
    const TransportParams& p = setup_.params;
    std::size_t node = 0;
    for (int i = 1; i <= ds_.NX; ++i) {
        for (int j = 1; j <= ds_.NY; ++j) {
            for (int l = 1; l <= ds_.NZ; ++l) {
                // The loops run rows outside levels while storage has rows innermost, so the index
                // is computed afresh for each node.
                node = (static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ds_.NZ) +
                        static_cast<std::size_t>(l - 1)) *
                           static_cast<std::size_t>(ds_.NY) +
                       static_cast<std::size_t>(j - 1);
                const double I =
                    TIMEINT(coordinate(ds_.x, i), p, Ytab_, Ztab_, T, j, l, N, setup_.rates);
                next_[node] = concentration(I);
            }
        }
    }
}

void GridEvaluation::computeColumnTabulated(std::size_t i, double T, int N) {
    const TransportParams& p = setup_.params;
    const std::size_t NY = static_cast<std::size_t>(ds_.NY);
    const std::size_t NZ = static_cast<std::size_t>(ds_.NZ);
    // The x table depends on the column and the time but not on the level, so one tabulation
    // serves all levels.
    const std::span<const double> xTable = xColumns_[i].tabulate(p, T, N);
    for (int l = 1; l <= ds_.NZ; ++l) {
        const std::span<double> rows =
            std::span<double>(next_).subspan((i * NZ + static_cast<std::size_t>(l - 1)) * NY, NY);
        // rows first receives the raw time integrals, which the loop below turns into
        // concentrations in place.
        timeIntegralRowsFromTable(xTable, p, Ytab_, Ztab_, T, 1, ds_.NY, l, N, setup_.rates, rows);
        for (double& c : rows) {
            c = concentration(c);
        }
    }
}

} // namespace velmor
