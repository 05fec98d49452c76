// The fast path writes the bytes of the direct evaluation (VELMORW_REFERENCE=1)
// for every thread count and for the threads the program chooses itself, on
// a table of decks covering the sources, aquifers and releases: point, line
// and volume sources; unbounded, bounded width and bounded depth; heat
// exchange; decay; instantaneous and continuous releases; series too short
// to converge (so that warnings are listed); grid and observation-point runs.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace velmor::testing {
namespace {

struct Deck {
    const char* name;
    int mode; // 0 grid run, 1 observation points
    DataSetSpec set;
};

DataSetSpec base(int INSTANT, int NMAX) {
    DataSetSpec s;
    s.INSTANT = INSTANT;
    s.NMAX = NMAX;
    s.KBEGIN = 2;
    s.KEND = 8;
    s.KINT = 3;
    s.x = {0.0, 15.0, 30.0, 60.0};
    s.y = {0.0, 4.0, 10.0, 25.0};
    s.z = {0.0, 1.5};
    s.NX = 4;
    s.NY = 4;
    s.NZ = 2;
    s.NGL = 16;
    return s;
}

DataSetSpec pointSourceUnbounded() {
    DataSetSpec s = base(1, 20);
    s.x1 = s.x2 = 5.0;
    s.y1 = s.y2 = 2.0;
    s.z1 = s.z2 = 1.0;
    return s;
}

DataSetSpec volumeSourceBoundedWithDecay() {
    DataSetSpec s = base(1, 200);
    s.IWIDTH = 1;
    s.IDEPTH = 1;
    s.W = 40.0;
    s.H = 6.0;
    s.x1 = 0.0;
    s.x2 = 8.0;
    s.y1 = 15.0;
    s.y2 = 25.0;
    s.z1 = 0.0;
    s.z2 = 2.0;
    s.lambda = 0.002;
    s.Kd = 0.0001;
    s.INTERMIT = 1;
    return s;
}

DataSetSpec thermalHeatExchangeInstantaneous() {
    DataSetSpec s = base(0, 6); // too few terms: the series warn
    s.CASE = 1;
    s.IDEPTH = 1;
    s.H = 5.0;
    s.he = 0.01;
    s.x1 = 0.0;
    s.x2 = 5.0;
    s.y1 = -3.0;
    s.y2 = 3.0;
    s.z1 = s.z2 = 1.0;
    s.KBEGIN = 1;
    return s;
}

DataSetSpec lineSourceBoundedWidthInstantaneous() {
    DataSetSpec s = base(0, 80);
    s.IWIDTH = 1;
    s.W = 30.0;
    s.x1 = s.x2 = 0.0;
    s.y1 = 5.0;
    s.y2 = 20.0;
    s.z1 = s.z2 = 0.0;
    s.lambda = 0.01;
    return s;
}

DataSetSpec wideStripShortTimes() {
    // A strip so wide that every step (Dy*t/W^2 below 1.4e-6) takes the image
    // series of the walls instead of the eigenfunctions.
    DataSetSpec s = base(1, 40);
    s.IWIDTH = 1;
    s.W = 5000.0;
    s.dt = 0.5;
    s.x1 = s.x2 = 0.0;
    s.y1 = s.y2 = 2500.0;
    s.y = {2490.0, 2500.0, 2512.0};
    s.NY = 3;
    return s;
}

// Wells on shared lines and depths (shared factors) and one on the source.
std::vector<std::array<double, 3>> wells() {
    std::vector<std::array<double, 3>> w;
    for (int k = 0; k < 10; ++k) {
        w.push_back({5.0 + 10.0 * (k % 3), 18.0 + 2.0 * (k % 4), k % 2 == 0 ? 0.5 : 1.5});
    }
    w.push_back({5.0, 2.0, 1.0});
    return w;
}

DataSetSpec withWells(DataSetSpec s) {
    s.points = wells();
    s.KBEGIN = 1;
    return s;
}

// Wells so far downstream that their x factor is exactly 0 at many
// quadrature times, where the y and z factors need not be formed; the z
// series is long enough to settle at the later of those times only and too
// short to converge at the earliest, where it must still warn.
DataSetSpec farWellsShortSeries() {
    DataSetSpec s = withWells(volumeSourceBoundedWithDecay());
    s.NMAX = 40;
    s.points.push_back({120.0, 18.0, 0.5});
    s.points.push_back({150.0, 20.0, 2.5});
    return s;
}

// Empty when the texts are the same, otherwise the first line where they
// differ, so that a failure names it instead of printing both listings.
std::string firstDifference(const std::string& fast, const std::string& direct) {
    const std::vector<std::string> a = splitLines(fast);
    const std::vector<std::string> b = splitLines(direct);
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "(no line)";
        const std::string y = i < b.size() ? b[i] : "(no line)";
        if (x != y) {
            return "line " + std::to_string(i + 1) + ": \"" + x + "\" against \"" + y + "\"";
        }
    }
    return a.size() == b.size() && fast != direct ? "line ends" : "";
}

std::vector<Deck> decks() {
    return {
        {"grid, point source, unbounded", 0, pointSourceUnbounded()},
        {"grid, volume source, bounded width and depth, decay", 0, volumeSourceBoundedWithDecay()},
        {"grid, thermal, heat exchange, instantaneous", 0, thermalHeatExchangeInstantaneous()},
        {"grid, line source, bounded width, instantaneous", 0,
         lineSourceBoundedWidthInstantaneous()},
        {"grid, wide strip at short times", 0, wideStripShortTimes()},
        {"points, point source, unbounded", 1, withWells(pointSourceUnbounded())},
        {"points, volume source, bounded, decay", 1, withWells(volumeSourceBoundedWithDecay())},
        {"points, thermal, heat exchange, instantaneous", 1,
         withWells(thermalHeatExchangeInstantaneous())},
        {"points, thermal, heat exchange, continuous", 1,
         [] {
             DataSetSpec s = withWells(thermalHeatExchangeInstantaneous());
             s.INSTANT = 1;
             return s;
         }()},
        {"points, wide strip at short times", 1, withWells(wideStripShortTimes())},
        {"points, far wells, short series", 1, farWellsShortSeries()},
    };
}

TEST(FastPathAgreement, SameBytesAsTheDirectEvaluation) {
    for (const Deck& d : decks()) {
        SCOPED_TRACE(d.name);
        const std::string deck = deckText(d.mode, {d.set});
        const SolverResult direct = runSolverOn(deck, {{"VELMORW_REFERENCE", "1"}});
        ASSERT_EQ(direct.status, 0) << direct.errors;
        ASSERT_TRUE(direct.concentrations.has_value());
        std::vector<std::map<std::string, std::string>> settings = {{}};
        for (const char* threads : {"1", "2", "3", "8"}) {
            settings.push_back({{"VELMORW_THREADS", threads}});
        }
        for (const auto& environment : settings) {
            SCOPED_TRACE(environment.empty()
                             ? std::string("default threads")
                             : "VELMORW_THREADS=" + environment.at("VELMORW_THREADS"));
            const SolverResult fast = runSolverOn(deck, environment);
            EXPECT_EQ(fast.status, 0) << fast.errors;
            EXPECT_EQ(firstDifference(fast.listing, direct.listing), "");
            ASSERT_TRUE(fast.concentrations.has_value());
            EXPECT_EQ(firstDifference(*fast.concentrations, *direct.concentrations), "");
        }
    }
}

// A grid run with intermittent output that stops at a later output time
// (a release rate that takes the results beyond the range of 8-byte reals)
// leaves the listing and vm1.con of the direct evaluation: the distributions
// listed before it, and vm1.con of the last one.
TEST(FastPathAgreement, ARunStoppedAtALaterOutputTimeLeavesTheSameFiles) {
    DataSetSpec s = volumeSourceBoundedWithDecay();
    s.rates = {1.0, 1.0, 1.0, 1.0, 1.0e308, 1.0e308, 1.0e308, 1.0e308};
    s.NRATE = static_cast<int>(s.rates.size());
    const std::string deck = deckText(0, {s});
    const SolverResult direct = runSolverOn(deck, {{"VELMORW_REFERENCE", "1"}});
    ASSERT_EQ(direct.status, 1);
    // Output steps 2, 5, 8: the run stops at step 8, having listed the
    // zeros before step 2 and the distributions of steps 2 and 5.
    ASSERT_NE(direct.errors.find("at time step 8: the concentration is not a finite number"),
              std::string::npos)
        << direct.errors;
    ASSERT_NE(direct.listing.find("DISTRIBUTION OF CHEMICAL IN PPM AT  0.4000E+02 DAY"),
              std::string::npos);
    ASSERT_TRUE(direct.concentrations.has_value());
    for (const char* threads : {"1", "2", "3"}) {
        SCOPED_TRACE(threads);
        const SolverResult fast = runSolverOn(deck, {{"VELMORW_THREADS", threads}});
        EXPECT_EQ(fast.status, 1);
        EXPECT_EQ(fast.errors, direct.errors);
        EXPECT_EQ(firstDifference(fast.listing, direct.listing), "");
        ASSERT_TRUE(fast.concentrations.has_value());
        EXPECT_EQ(firstDifference(*fast.concentrations, *direct.concentrations), "");
    }
}

// The table reaches the warnings: the series of the short deck do not
// converge, so their order is compared above.
TEST(FastPathAgreement, TheShortSeriesWarn) {
    const SolverResult r =
        runSolverOn(deckText(1, {withWells(thermalHeatExchangeInstantaneous())}), {});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.listing.find("WARNING: SERIES"), std::string::npos);
}

} // namespace
} // namespace velmor::testing
