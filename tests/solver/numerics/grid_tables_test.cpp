/*
 * Checks that fillGridTables gives the same factor tables and the same warning sequence as
 * directTables, which evaluates each entry by its own call. For each aquifer case the reference is
 * built once, then the tables are filled anew with several thread counts and compared without
 * tolerance. Tables are indexed from 1, by coordinate and then by time step.
 */
#include "solver/numerics/direction_factors.h"
#include "solver/numerics/grid_tables.h"

#include "aquifer_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor {
namespace {

// One aquifer and source, listed by position in the test below. The name labels failures and also
// selects the cases that must produce warnings, so renaming one can silently drop that check.
struct TableCase {
    const char* name;
    int CASE, IWIDTH, IDEPTH, NMAX;
    double dt, W, H, y1, y2, z1, z2, he, hPrime;
};

// The reference: every entry by its own call, warnings in loop order.
void directTables(const std::vector<double>& y, const std::vector<double>& z, int KEND,
                  const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                  FactorTable& Ztab, SeriesWarnings& warnings) {
    Ytab = FactorTable(static_cast<int>(y.size()), KEND);
    Ztab = FactorTable(static_cast<int>(z.size()), KEND);
    for (int s = 1; s <= KEND; ++s) {
        // Step s lies at (s - 1)*dt, so step 1 is time 0; it takes Y0 and Z0, which receive no
        // warnings list. Within a step all y rows come before the z levels, and this fixes the
        // expected warning order.
        const double t = (s - 1) * p.dt;
        for (std::size_t j = 0; j < y.size(); ++j) {
            Ytab.at(static_cast<int>(j) + 1, s) =
                s == 1 ? Y0(y[j], p) : yFactor(y[j], t, p, e, warnings);
        }
        for (std::size_t l = 0; l < z.size(); ++l) {
            Ztab.at(static_cast<int>(l) + 1, s) =
                s == 1 ? Z0(z[l], p) : zFactor(z[l], t, p, e, warnings);
        }
    }
}

TEST(GridTables, BitIdenticalToNodeByNodeWithWarningsInOrderForAnyThreadCount) {
    const TableCase cases[] = {
        {"unbounded point", 2, 0, 0, 50, 1.0, 0.0, 0.0, 20.0, 20.0, 1.0, 1.0, 0.0, 0.0},
        {"unbounded extended", 2, 0, 0, 50, 1.0, 0.0, 0.0, 10.0, 30.0, 0.0, 2.0, 0.0, 0.0},
        {"bounded line, infinite depth", 2, 1, 0, 400, 2.0, 40.0, 0.0, 10.0, 30.0, 0.0, 2.0, 0.0,
         0.0},
        {"bounded both, point", 2, 1, 1, 400, 2.0, 40.0, 6.0, 20.0, 20.0, 1.0, 1.0, 0.0, 0.0},
        {"thermal, heat exchange", 1, 1, 1, 300, 5.0, 40.0, 6.0, 0.0, 12.0, 0.0, 2.0, 0.4, 0.2},
        {"too few terms: warnings", 2, 1, 1, 7, 0.5, 40.0, 6.0, 20.0, 20.0, 1.0, 3.0, 0.0, 0.0},
        // Wide aquifer, short steps: the first steps use the image series.
        {"image regime first", 2, 1, 0, 200, 0.01, 200.0, 0.0, 95.0, 105.0, 0.0, 0.0, 0.0, 0.0},
        {"whole width and depth", 2, 1, 1, 20, 1.0, 40.0, 6.0, 0.0, 40.0, 0.0, 6.0, 0.0, 0.0},
        {"no terms", 2, 1, 1, 0, 1.0, 40.0, 6.0, 20.0, 20.0, 1.0, 1.0, 0.0, 0.0},
    };
    std::vector<double> y;
    for (int j = 0; j <= 20; ++j) {
        y.push_back(2.0 * j);
    }
    // These two lie beyond the 40 wide aquifers but inside the 95 to 105 source of the 200 wide
    // one.
    y.push_back(100.0);
    y.push_back(104.5);
    const std::vector<double> z{0.0, 1.0, 2.5, 6.0};
    const int KEND = 30;
    for (const auto& c : cases) {
        TransportParams p;
        setAquiferAndSource(p, c);
        p.dt = c.dt;
        p.Dy = 0.3;
        p.Dz = 0.02;
        // The reference and every fill share this p and e, so a difference can only come from how
        // the tables are filled.
        const EigenData e = boundedEigenData(p, 0.0);
        FactorTable Yd, Zd;
        SeriesWarnings wd;
        directTables(y, z, KEND, p, e, Yd, Zd, wd);
        // 64 threads outnumber both the 30 steps and the 23 y rows, so some cannot get a whole
        // step or row of their own.
        for (int threads : {1, 2, 4, 64}) {
            FactorTable Yf, Zf;
            SeriesWarnings wf;
            fillGridTables(y, z, KEND, p, e, Yf, Zf, wf, threads);
            for (int s = 1; s <= KEND; ++s) {
                for (int j = 1; j <= static_cast<int>(y.size()); ++j) {
                    ASSERT_EQ(Yf.at(j, s), Yd.at(j, s))
                        << c.name << " row " << j << " step " << s << " threads " << threads;
                }
                for (int l = 1; l <= static_cast<int>(z.size()); ++l) {
                    ASSERT_EQ(Zf.at(l, s), Zd.at(l, s))
                        << c.name << " level " << l << " step " << s << " threads " << threads;
                }
            }
            // Equal sizes must hold before wf is indexed by the length of wd; the loop then
            // compares position by position, so reordered warnings fail too.
            ASSERT_EQ(wf.size(), wd.size()) << c.name << " threads " << threads;
            for (std::size_t i = 0; i < wd.size(); ++i) {
                EXPECT_EQ(wf[i].axis, wd[i].axis) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].coordinate, wd[i].coordinate) << c.name << " warning " << i;
                EXPECT_EQ(wf[i].time, wd[i].time) << c.name << " warning " << i;
            }
        }
        // Two empty lists would also match, so this makes sure that the cases with 7 and 0 terms
        // really put warnings through the comparison.
        if (std::string(c.name) == "too few terms: warnings" || std::string(c.name) == "no terms") {
            EXPECT_FALSE(wd.empty()) << c.name;
        }
    }
}

} // namespace
} // namespace velmor
