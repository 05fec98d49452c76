#include "solver/grid_run.h"

#include "solver/concentration_file.h"
#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/factor_table.h"
#include "solver/numerics/grid_tables.h"
#include "solver/numerics/time_integration.h"
#include "solver/parallel_for.h"

#include <cstddef>
#include <span>
#include <vector>

namespace velmor {

namespace {

struct Grid {
    const DataSet& ds;
    const DataSetSetup& setup;
    FactorTable Ytab;
    FactorTable Ztab;
    std::vector<double> C; // x index fastest, then y, then z

    std::size_t index(int i, int j, int l) const {
        const std::size_t NX = static_cast<std::size_t>(ds.NX);
        const std::size_t NY = static_cast<std::size_t>(ds.NY);
        return static_cast<std::size_t>(i - 1) + NX * static_cast<std::size_t>(j - 1) +
               NX * NY * static_cast<std::size_t>(l - 1);
    }
};

double coordinate(const std::vector<double>& v, int k) {
    return v[static_cast<std::size_t>(k - 1)];
}

// Ytab(j, s) and Ztab(l, s) evaluated directly, factor by factor, in the
// order of the serial loop (step, then rows, then levels): the reference for
// the tabulated fill of fillGridTables.
void fillTablesDirect(Grid& g, SeriesWarnings& warnings) {
    const DataSet& ds = g.ds;
    const TransportParams& p = g.setup.params;
    const EigenData& e = g.setup.eigen;
    for (int s = 1; s <= ds.KEND; ++s) {
        const double ts = static_cast<double>(s - 1) * ds.dt;
        for (int j = 1; j <= ds.NY; ++j) {
            const double y = coordinate(ds.y, j);
            g.Ytab.at(j, s) = s == 1 ? Y0(y, p) : yFactor(y, ts, p, e, warnings);
        }
        for (int l = 1; l <= ds.NZ; ++l) {
            const double z = coordinate(ds.z, l);
            g.Ztab.at(l, s) = s == 1 ? Z0(z, p) : zFactor(z, ts, p, e, warnings);
        }
    }
}

// The concentration of a node from its time integral I at output time T.
double concentration(const Grid& g, double I) {
    const DataSet& ds = g.ds;
    const DerivedQuantities& d = g.setup.derived;
    if (ds.INSTANT == 0) {
        I = 2.0 * I / ds.dt;
    }
    return (1.0 / (d.R * ds.n)) * d.SRCDEN * d.Q * I * d.UNITF;
}

// The direct evaluation: TIMEINT at every node, the x factor evaluated anew
// for every release step, on one thread.
void computeNodesDirect(Grid& g, double T, int N) {
    const DataSet& ds = g.ds;
    const TransportParams& p = g.setup.params;
    for (int i = 1; i <= ds.NX; ++i) {
        for (int j = 1; j <= ds.NY; ++j) {
            for (int l = 1; l <= ds.NZ; ++l) {
                const double I =
                    TIMEINT(coordinate(ds.x, i), p, g.Ytab, g.Ztab, T, j, l, N, g.setup.rates);
                g.C[g.index(i, j, l)] = concentration(g, I);
            }
        }
    }
}

// The same integrals with the x factor tabulated once per grid column; each
// column is computed by exactly one worker.
void computeNodesTabulated(Grid& g, double T, int N, int threads) {
    const DataSet& ds = g.ds;
    const TransportParams& p = g.setup.params;
    if (ds.NY == 0 || ds.NZ == 0) {
        return;
    }
    parallelFor(ds.NX, threads, [&](int index) {
        const int i = index + 1;
        const std::vector<double> xTable = tabulateXFactor(coordinate(ds.x, i), p, T, N);
        std::vector<double> integrals(static_cast<std::size_t>(ds.NY));
        for (int l = 1; l <= ds.NZ; ++l) {
            timeIntegralRowsFromTable(xTable, p, g.Ytab, g.Ztab, T, 1, ds.NY, l, N, g.setup.rates,
                                      integrals);
            for (int j = 1; j <= ds.NY; ++j) {
                g.C[g.index(i, j, l)] =
                    concentration(g, integrals[static_cast<std::size_t>(j - 1)]);
            }
        }
    });
}

// GRIDPRINT: level l to the listing, then the first level to vm1.con.
void GRIDPRINT(const Grid& g, int l, ListingWriter& listing,
               const std::filesystem::path& concentrationPath) {
    const DataSet& ds = g.ds;
    const std::size_t levelSize = static_cast<std::size_t>(ds.NX) * static_cast<std::size_t>(ds.NY);
    const std::span<const double> all(g.C);
    listing.levelBlock(coordinate(ds.z, l), ds.x, ds.y,
                       all.subspan(levelSize * static_cast<std::size_t>(l - 1), levelSize));
    writeGridConcentrations(concentrationPath, g.C, ds.NX, ds.NY);
}

void printLevels(const Grid& g, double T, ListingWriter& listing,
                 const std::filesystem::path& concentrationPath) {
    listing.distributionHeading(g.ds.CASE, T);
    for (int l = 1; l <= g.ds.NZ; ++l) {
        GRIDPRINT(g, l, listing, concentrationPath);
    }
}

void runDataSet(const DataSet& ds, ListingWriter& listing,
                const std::filesystem::path& concentrationPath, const RunOptions& options) {
    const DataSetSetup setup = setUpDataSet(ds, listing);
    Grid g{ds, setup, FactorTable(ds.NY, ds.KEND), FactorTable(ds.NZ, ds.KEND),
           std::vector<double>(static_cast<std::size_t>(ds.NX) * static_cast<std::size_t>(ds.NY) *
                                   static_cast<std::size_t>(ds.NZ),
                               0.0)};
    SeriesWarnings warnings;
    if (options.reference) {
        fillTablesDirect(g, warnings);
    } else {
        fillGridTables(ds.y, ds.z, ds.KEND, setup.params, setup.eigen, g.Ytab, g.Ztab, warnings,
                       options.threads);
    }
    listing.warnings(warnings);

    const int NOUT = (ds.KEND - ds.KBEGIN + ds.KINT) / ds.KINT;
    int KT = ds.KBEGIN;
    double T = 0.0;
    for (int out = 1; out <= NOUT; ++out) {
        // With intermittent output the previous output time's values are
        // listed before the next is computed (all zero before the first).
        if (ds.INTERMIT != 0) {
            printLevels(g, T, listing, concentrationPath);
        }
        T = static_cast<double>(KT - 1) * ds.dt;
        const int N = (ds.INSTANT == 0 || KT <= setup.derived.NDIS) ? KT : setup.derived.NDIS;
        if (options.reference) {
            computeNodesDirect(g, T, N);
        } else {
            computeNodesTabulated(g, T, N, options.threads);
        }
        KT += ds.KINT;
    }
    // The steady-state tolerance is only echoed: every run reaches its last
    // output time and says so.
    listing.notice();
    printLevels(g, T, listing, concentrationPath);
}

} // namespace

void MODE0RUN(DeckReader& deck, ListingWriter& listing,
              const std::filesystem::path& concentrationPath, const RunOptions& options) {
    while (const std::optional<DataSet> ds = readDataSet(deck, RunKind::grid)) {
        runDataSet(*ds, listing, concentrationPath, options);
    }
}

} // namespace velmor
