// The observation-point run: banner, one line per point and output time,
// vm1.con blocks after the first output time, and values against the
// closed forms of simple cases.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmor::testing {
namespace {

// A continuous, decay-free release from a box much wider than the plume
// spreads in the run's 60 days: at a point deep inside it every factor is
// exactly 1 (ERF16 is 1 beyond 3), so C = Q*min(t, td)*SRCDEN*UNITF/(R*n).
DataSetSpec insideBox() {
    DataSetSpec s;
    s.title = "POINTS";
    s.KBEGIN = 1;
    s.KEND = 7;
    s.KINT = 2;
    s.td = 35.0;
    s.Q = 2.0;
    s.x1 = 0.0;
    s.x2 = 400.0;
    s.y1 = -100.0;
    s.y2 = 100.0;
    s.z1 = 0.0;
    s.z2 = 20.0;
    s.points = {{200.0, 0.0, 10.0}, {150.0, 50.0, 5.0}, {1200.0, 600.0, 60.0}};
    return s;
}

TEST(ObservationRun, ListingHasBannerPointLinesAndClosingHeading) {
    const DataSetSpec s = insideBox();
    const SolverResult r = runSolverOn(deckText(1, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = splitLines(r.listing);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "    SIMULATION WITH VELMOR       VERSION 1.21.");
    EXPECT_EQ(lines[2], "    INPUT INFORMATION");
    EXPECT_EQ(lines[3], "    -----------------");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6].substr(0, 11), "     POINTS");

    // Four output times (steps 1, 3, 5, 7), three points each, right after
    // the results heading.
    std::size_t k = 0;
    while (k < lines.size() && lines[k] != "    ---------------------") {
        ++k;
    }
    k += 2;
    const char* times[] = {"   0.000E+00", "   2.000E+01", "   4.000E+01", "   6.000E+01"};
    for (const char* t : times) {
        for (const auto& p : s.points) {
            ASSERT_LT(k, lines.size());
            const std::string& line = lines[k++];
            ASSERT_EQ(line.size(), 60u) << line;
            EXPECT_EQ(line.substr(0, 12), t);
            EXPECT_DOUBLE_EQ(fieldValue(line.substr(12, 12)), p[0]);
            EXPECT_DOUBLE_EQ(fieldValue(line.substr(24, 12)), p[1]);
            EXPECT_DOUBLE_EQ(fieldValue(line.substr(36, 12)), p[2]);
        }
    }
    ASSERT_EQ(lines.size(), k + 5);
    EXPECT_EQ(lines[k + 1],
              "STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME");
    EXPECT_EQ(lines[k + 4], "    DISTRIBUTION OF CHEMICAL IN PPM AT  0.6000E+02 DAY");
}

TEST(ObservationRun, PointInsideTheSourceGrowsWithTheReleasedTime) {
    const DataSetSpec s = insideBox();
    const SolverResult r = runSolverOn(deckText(1, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(r.concentrations);
    // Blocks for steps 3, 5 and 7 (not for the first output time): the time,
    // then x, y, z, C of every point in 0.ddd form.
    const std::vector<std::string> records = splitLines(*r.concentrations);
    ASSERT_EQ(records.size(), 3u * (1 + s.points.size()));
    const double srcden = 1.0 / 400.0 / 200.0 / 20.0;
    const double scale = s.Q * srcden * 1000.0 / (1.0 * s.n);
    const double times[] = {20.0, 40.0, 60.0};
    for (std::size_t b = 0; b < 3; ++b) {
        const std::string& timeRecord = records[b * 4];
        ASSERT_EQ(timeRecord.size(), 12u);
        EXPECT_EQ(timeRecord.substr(3, 2), "0.");
        EXPECT_DOUBLE_EQ(fieldValue(timeRecord), times[b]);
        for (std::size_t p = 0; p < 2; ++p) {
            const std::string& rec = records[b * 4 + 1 + p];
            ASSERT_EQ(rec.size(), 48u);
            const double want = scale * std::min(times[b], s.td);
            // Three significant digits in this layout.
            EXPECT_NEAR(fieldValue(rec.substr(36, 12)), want, 1.5e-3 * want) << "block " << b;
        }
        // The third point lies far outside the box.
        EXPECT_LT(fieldValue(records[b * 4 + 3].substr(36, 12)), 1.0e-3 * scale);
    }
}

TEST(ObservationRun, InstantaneousReleaseAtTheFirstStepDecaysOverAHundredthOfAStep) {
    DataSetSpec s = insideBox();
    s.INSTANT = 0;
    s.lambda = 0.5;
    s.KEND = 1;
    s.points = {{200.0, 0.0, 10.0}};
    const SolverResult r = runSolverOn(deckText(1, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = splitLines(r.listing);
    std::size_t k = 0;
    while (k < lines.size() && lines[k] != "    ---------------------") {
        ++k;
    }
    ASSERT_LT(k + 2, lines.size());
    const double want = s.Q * std::exp(-0.01 * s.lambda * s.dt) * (1.0 / 1.6e6) * 1000.0 / s.n;
    EXPECT_NEAR(fieldValue(lines[k + 2].substr(48, 12)), want, 5.0e-4 * want);
    // A single output time writes no block.
    ASSERT_TRUE(r.concentrations);
    EXPECT_EQ(*r.concentrations, "");
}

TEST(ObservationRun, RateListLeavesTheConcentrationFileEmpty) {
    DataSetSpec s = insideBox();
    s.NRATE = 2;
    s.rates = {3.0, 4.0};
    const SolverResult r = runSolverOn(deckText(1, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(r.concentrations);
    EXPECT_EQ(*r.concentrations, "");
    // Every release uses the first rate: three times the steady run with Q = 1.
    DataSetSpec steady = insideBox();
    steady.Q = 1.0;
    const SolverResult a = runSolverOn(deckText(1, {steady}));
    const std::vector<std::string> listed = splitLines(r.listing);
    const std::vector<std::string> plain = splitLines(a.listing);
    const std::string last = listed[listed.size() - 7];
    const std::string lastPlain = plain[plain.size() - 7];
    EXPECT_NEAR(fieldValue(last.substr(48, 12)), 3.0 * fieldValue(lastPlain.substr(48, 12)),
                1.0e-3 * fieldValue(last.substr(48, 12)));
}

TEST(ObservationRun, BlankGaussLegendreCountMeans64Points) {
    DataSetSpec s = insideBox();
    s.IWIDTH = 1;
    s.W = 40.0;
    s.y1 = s.y2 = 20.0;
    s.points = {{25.0, 22.0, 1.0}};
    DataSetSpec explicit64 = s;
    explicit64.NGL = 64;
    DataSetSpec two = s;
    two.NGL = 2;
    const SolverResult blank = runSolverOn(deckText(1, {s}));
    const SolverResult sixtyFour = runSolverOn(deckText(1, {explicit64}));
    const SolverResult twoPoints = runSolverOn(deckText(1, {two}));
    ASSERT_EQ(blank.status, 0) << blank.errors;
    EXPECT_EQ(blank.concentrations, sixtyFour.concentrations);
    EXPECT_NE(blank.concentrations, twoPoints.concentrations);
}

TEST(ObservationRun, AnythingAfterTheDataSetIsIgnored) {
    const DataSetSpec s = insideBox();
    const SolverResult one = runSolverOn(deckText(1, {s}));
    const SolverResult more = runSolverOn(deckText(1, {s}) + "garbage that is no data set\n");
    ASSERT_EQ(more.status, 0) << more.errors;
    EXPECT_EQ(one.listing, more.listing);
    EXPECT_EQ(one.concentrations, more.concentrations);
}

} // namespace
} // namespace velmor::testing
