// The measured-concentration command: which model evaluates the wells, the
// flags it sets, the count change, and comparisons without points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/measured.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"

namespace wysk {
namespace {

// Each test builds its own Fixture, so a program start or a deck recorded by the fake solver
// cannot leak from one test into the next.
struct Fixture {
    ScratchDirectory directory;
    FakeSolver solver;
    SolverSetup setup() const { return {"velmorw", directory.path()}; }
};

TEST(Measured, StartUpWellsMatchTheDomenicoRobinsPlume) {
    Fixture f;
    ProjectState s;
    // No concentration is negative, so a well still at -1 shows that the evaluation skipped it.
    s.calculatedC.assign(14, -1.0f);
    const Status result = compareWithMeasured(s, f.solver, f.setup());
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(f.solver.startedProgram, "") << "Domenico-Robins needs no solver";
    for (std::size_t k = 0; k < 14; ++k) {
        // The tolerance grows with the value: a well measured at 9987.064 may differ by about 10,
        // one near zero by only 0.001.
        EXPECT_NEAR(s.calculatedC[k], s.measuredC[k], 1e-3f * (1.0f + s.measuredC[k])) << k;
    }
    EXPECT_NEAR(s.meanError, 0.0f, 1e-3f);
    EXPECT_NEAR(s.meanAbsError, 0.0f, 1e-3f);
    EXPECT_NEAR(s.rmsError, 0.0f, 1e-3f);
    EXPECT_EQ(s.hasComparison, 1);
    EXPECT_EQ(s.displayMode, kDisplayComparison);
}

TEST(Measured, VelmorSolutionIsEvaluatedByAPointRun) {
    Fixture f;
    // The first line is the time; each further line gives x, y, z and the concentration, and only
    // that last column ends up in calculatedC.
    f.solver.concentrationFile = "   0.548E+04\n"
                                 "   0.750E+02   0.000E+00   0.000E+00   0.250E+03\n"
                                 "   0.150E+03   0.000E+00   0.000E+00   0.500E+02\n";
    ProjectState s;
    s.solutionKind = kVelmor;
    changeMeasuredCount(s, 2);
    s.measuredC = {300.0f, 40.0f};
    int redraws = 0;
    s.onRedraw = [&redraws] { ++redraws; };
    const Status result = compareWithMeasured(s, f.solver, f.setup());
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(f.solver.deckAtStart.substr(0, 5), "    1");
    EXPECT_EQ(s.calculatedC, (std::vector<float>{250.0f, 50.0f}));
    // An error is measured minus calculated: 300 - 250 = 50 and 40 - 50 = -10. Swapping the
    // operands would give a mean of -20, while the absolute mean would not notice.
    EXPECT_FLOAT_EQ(s.meanError, 20.0f);    // (50 - 10) / 2
    EXPECT_FLOAT_EQ(s.meanAbsError, 30.0f); // (50 + 10) / 2
    EXPECT_EQ(s.hasComparison, 1);
    EXPECT_EQ(s.displayMode, kDisplayComparison);
    EXPECT_EQ(redraws, 1);
}

TEST(Measured, FailedPointRunChangesNothing) {
    Fixture f;
    f.solver.exitsWithSuccess = false;
    f.solver.errorText = "velmorw: vm1.dat line 8: bad point";
    ProjectState s;
    s.solutionKind = kVelmor;
    // 42 and 9 are marks that a failed run must leave in place; the comparison flag and the
    // display mode must stay as they were too.
    s.calculatedC[3] = 42.0f;
    s.rmsError = 9.0f;
    const Status result = compareWithMeasured(s, f.solver, f.setup());
    ASSERT_FALSE(result.ok());
    // The solver's own error text has to reach the caller, since it names the deck line at fault.
    EXPECT_NE(result.message().find("bad point"), std::string::npos) << result.message();
    EXPECT_EQ(s.calculatedC[3], 42.0f);
    EXPECT_EQ(s.rmsError, 9.0f);
    EXPECT_EQ(s.hasComparison, 0);
    EXPECT_EQ(s.displayMode, kDisplayColorContour);
}

TEST(Measured, NoPointsGiveZeroStatisticsWithoutAnyEvaluation) {
    for (const int kind : {kDomenicoRobins, kVelmor}) {
        for (const int count : {0, -3}) {
            Fixture f;
            ProjectState s;
            s.solutionKind = kind;
            // Starting from 5 proves that the zeros below are written and are not just left over.
            s.meanError = s.meanAbsError = s.rmsError = 5.0f;
            // Only the count is set, so the columns still hold their start-up points; a count of 0
            // or less must win over the size of the columns.
            s.measuredCount = count;
            const Status result = compareWithMeasured(s, f.solver, f.setup());
            EXPECT_TRUE(succeeded(result));
            EXPECT_EQ(f.solver.startedProgram, "");
            EXPECT_EQ(s.meanError, 0.0f) << count;
            EXPECT_EQ(s.meanAbsError, 0.0f) << count;
            EXPECT_EQ(s.rmsError, 0.0f) << count;
            EXPECT_EQ(s.hasComparison, 1);
            EXPECT_EQ(s.displayMode, kDisplayComparison);
        }
    }
}

TEST(Measured, CountChangeAddsZeroPoints) {
    struct Case {
        std::vector<int> counts;
        std::size_t firstNew; // points from here on must be zero
    };
    const std::vector<Case> cases = {
        {{16}, 14},
        {{10, 14}, 10},
        {{0, 2}, 0}, // point 1 was kept in storage through the count 0
        {{-1, 3}, 0},
    };
    for (const Case& c : cases) {
        ProjectState s;
        // The 7 marks points that exist before the count changes: a kept point still shows it, a
        // new one must show 0.
        s.calculatedC.assign(14, 7.0f);
        // The counts are applied in turn. With 10 and then 14, points 10 to 13 are dropped and
        // added again, and must come back as zeros, not with their start-up values.
        for (const int count : c.counts) {
            changeMeasuredCount(s, count);
        }
        // The cast is sound because the last count of each case is positive; -1 occurs only as an
        // intermediate step.
        const auto count = static_cast<std::size_t>(c.counts.back());
        EXPECT_EQ(s.measuredCount, c.counts.back());
        for (auto* column :
             {&s.measuredX, &s.measuredY, &s.measuredZ, &s.measuredC, &s.calculatedC}) {
            ASSERT_EQ(column->size(), count);
            for (std::size_t k = c.firstNew; k < count; ++k) {
                EXPECT_EQ((*column)[k], 0.0f) << "point " << k;
            }
        }
        if (c.firstNew > 0) {
            EXPECT_EQ(s.measuredX[0], 75.0f);
            EXPECT_EQ(s.calculatedC[0], 7.0f);
        }
    }
}

} // namespace
} // namespace wysk
