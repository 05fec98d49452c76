// A VELMOR run against a fake solver: the deck it finds, the grid and point
// results it leaves, and every way a run can go wrong without losing the
// previous grid and statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/deck_writer.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_run.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"

namespace wysk {
namespace {

// A 2 x 3 grid over the start-up window: nodes (1,1), (1,2), (1,3), (2,1), ...
ProjectState smallGrid() {
    // The arrays are not sized here; a test that needs earlier results does that itself.
    ProjectState s;
    s.nx = 2;
    s.ny = 3;
    s.contourCount = 3;
    return s;
}

// Six values for 2 x 3 nodes, with y running fastest. The fifth is a Fortran number whose
// three-digit exponent has pushed out the E: 1.000-120 means 1e-120, which is too small for a
// float and is expected to read as 0.
const char* const kSmallGridFile = "   1.000E+01\n"
                                   "   2.000E+01\n"
                                   "   3.000E+01\n"
                                   "   4.000E+01\n"
                                   "   1.000-120\n"
                                   "   5.000E+01\n";

// Each run gets its own scratch directory, so files left by one case cannot reach another.
struct FakeRun {
    ScratchDirectory directory;
    FakeSolver solver;
    SolverSetup setup() const { return {"/opt/wysk/bin/velmorw", directory.path()}; }
};

TEST(SolverRun, GridRunFillsTheGridFromTheConcentrationFile) {
    FakeRun run;
    run.solver.concentrationFile = kSmallGridFile;
    ProjectState s = smallGrid();
    s.timeStep = 27.375f;
    const Result<TimeSteps> steps = computeTimeSteps(5475.0f, 27.375f);
    ASSERT_TRUE(succeeded(steps));
    // The expected deck has to be formatted before the run, because a successful run changes the
    // time step and the step numbers in the project.
    const Result<std::string> deck = formatDeck(s, SolverRunKind::Grid, *steps);
    ASSERT_TRUE(succeeded(deck));
    const std::string expectedDeck = withTextLineEnds(*deck);
    // If this file survived until the start, a solver that wrote nothing could have old results
    // taken for its own. The check on concentrationFileAtStart below shows it is removed first.
    std::ofstream(run.directory.file("vm1.con")) << "stale results of an earlier run\n";

    const Status result = runVelmor(s, SolverRunKind::Grid, run.solver, run.setup());

    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(run.solver.startedProgram, "/opt/wysk/bin/velmorw");
    EXPECT_EQ(run.solver.startedDirectory, run.directory.path());
    EXPECT_EQ(run.solver.deckAtStart, expectedDeck);
    EXPECT_FALSE(run.solver.concentrationFileAtStart);
    EXPECT_EQ(s.beginStep, 100);
    EXPECT_EQ(s.endStep, 101);
    // The step doubles from 27.375 to 54.75, and the last step still falls on the simulation time:
    // (101 - 1) * 54.75 = 5475.
    EXPECT_EQ(s.timeStep, 54.75f);

    const std::vector<float> expected = {10.0f, 20.0f, 30.0f, 40.0f, 0.0f, 50.0f};
    // Grid arrays count from 1, so six nodes need seven elements. The assertion also guards the
    // iterator range below, which would otherwise run past the end.
    ASSERT_GE(s.gridC.size(), 7u);
    EXPECT_EQ(std::vector<float>(s.gridC.begin() + 1, s.gridC.begin() + 7), expected);
    EXPECT_EQ(s.gridX[1], 0.0f);
    EXPECT_EQ(s.gridX[2], 750.0f);
    EXPECT_EQ(s.gridY[3], 50.0f);
    EXPECT_EQ(s.gridDy, 50.0f);
    EXPECT_EQ(s.cMin, 0.0f);
    EXPECT_EQ(s.cMax, 50.0f);
    // Three levels split the range 0 to 50 into four equal parts: 50 / 4 = 12.5, and the third
    // level is 3 * 12.5 = 37.5.
    EXPECT_EQ(s.contourValues[0], 12.5f);
    EXPECT_EQ(s.contourValues[2], 37.5f);
}

TEST(SolverRun, PollsUntilTheSolverEnds) {
    FakeRun run;
    run.solver.concentrationFile = kSmallGridFile;
    run.solver.pollsUntilEnd = 5;
    int ticks = 0;
    ProjectState s = smallGrid();
    // The callback returns true to let the run go on. It is called only after a poll that finds
    // the solver still running, so five polls give four ticks.
    const Status result = runVelmor(s, SolverRunKind::Grid, run.solver, run.setup(),
                                    [&ticks] { return ++ticks > 0; });
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(run.solver.polls, 5);
    EXPECT_EQ(ticks, 4);
}

// A grid and statistics that an earlier run left, to be kept by a failing one.
ProjectState withPreviousResults() {
    ProjectState s = smallGrid();
    // The order matters: the grid must be sized before it is filled, and filled before its range
    // is scanned, from which the contour levels follow.
    s.resizeGrid();
    s.computeGridCoordinates();
    for (std::size_t k = 1; k < s.gridC.size(); ++k) {
        s.gridC[k] = 7.0f * static_cast<float>(k);
    }
    s.scanConcentrationRange();
    s.computeContourLevels();
    // These values differ from one another and from anything the fake runs produce, so a partial
    // overwrite shows up.
    s.calculatedC[0] = 123.0f;
    s.meanError = 1.5f;
    s.meanAbsError = 2.5f;
    s.rmsError = 3.5f;
    return s;
}

void expectPreviousResults(const ProjectState& s, const std::string& what) {
    // The reference is built afresh by the same function, so the comparison covers whole arrays
    // without keeping a copy from before the run.
    const ProjectState before = withPreviousResults();
    EXPECT_EQ(s.gridC, before.gridC) << what;
    EXPECT_EQ(s.gridX, before.gridX) << what;
    EXPECT_EQ(s.cMin, before.cMin) << what;
    EXPECT_EQ(s.cMax, before.cMax) << what;
    EXPECT_EQ(s.contourValues, before.contourValues) << what;
    EXPECT_EQ(s.calculatedC, before.calculatedC) << what;
    EXPECT_EQ(s.meanError, before.meanError) << what;
    EXPECT_EQ(s.meanAbsError, before.meanAbsError) << what;
    EXPECT_EQ(s.rmsError, before.rmsError) << what;
}

TEST(SolverRun, FailedRunKeepsThePreviousResultsAndShowsTheSolversMessage) {
    struct Case {
        const char* what;
        SolverRunKind kind;
        // Sets up the fake solver for one case before the run starts.
        std::function<void(FakeSolver&)> arrange;
        bool cancelAtFirstTick;
        std::vector<std::string> inMessage;
    };
    const std::vector<Case> cases = {
        {"exit with failure",
         SolverRunKind::Grid,
         [](FakeSolver& f) {
             // The grid file is complete, so the exit status alone must cause the refusal.
             f.concentrationFile = kSmallGridFile;
             f.exitsWithSuccess = false;
             f.errorText = "velmorw: vm1.dat line 5, columns 1-10: porosity must not be 0\n";
         },
         false,
         {"exit status 1", "velmorw: vm1.dat line 5, columns 1-10: porosity must not be 0"}},
        {"cancelled",
         SolverRunKind::Grid,
         [](FakeSolver& f) {
             f.concentrationFile = kSmallGridFile;
             // Enough polls that the cancel at the first tick comes well before the solver would
             // end by itself.
             f.pollsUntilEnd = 100;
         },
         true,
         {"cancelled"}},
        {"no concentration file",
         SolverRunKind::Grid,
         [](FakeSolver& f) { f.errorText = "velmorw: cannot write vm1.con\n"; },
         false,
         {"left no results", "vm1.con", "velmorw: cannot write vm1.con"}},
        {"short concentration file",
         SolverRunKind::Grid,
         [](FakeSolver& f) { f.concentrationFile = "   1.000E+01\n   2.000E+01\n"; },
         false,
         {"holds 2 of the 6 grid values"}},
        {"solver does not start",
         SolverRunKind::Grid,
         [](FakeSolver& f) { f.startError = "cannot start /opt/wysk/bin/velmorw: No such file"; },
         false,
         {"could not be started", "No such file"}},
        {"point run without a block",
         SolverRunKind::Points,
         [](FakeSolver& f) { f.concentrationFile = ""; },
         false,
         {"holds no results"}},
        {"point run exits with failure",
         SolverRunKind::Points,
         [](FakeSolver& f) {
             f.exitsWithSuccess = false;
             f.errorText = "velmorw: vm1.dat line 7: point count missing";
         },
         false,
         {"point count missing"}},
    };
    for (const Case& c : cases) {
        FakeRun run;
        c.arrange(run.solver);
        ProjectState s = withPreviousResults();
        const Status result =
            runVelmor(s, c.kind, run.solver, run.setup(), [&c] { return !c.cancelAtFirstTick; });
        EXPECT_FALSE(result.ok()) << c.what;
        for (const std::string& part : c.inMessage) {
            // Each part is searched for separately, so the wording between them may change.
            EXPECT_NE(result.message().find(part), std::string::npos)
                << c.what << ": " << result.message();
        }
        // The solver must be cancelled in the one case that asks for it, and not on other
        // failures.
        EXPECT_EQ(run.solver.cancelled, c.cancelAtFirstTick) << c.what;
        expectPreviousResults(s, c.what);
    }
}

TEST(SolverRun, RefusedDeckStartsNoSolverAndChangesNothing) {
    FakeRun run;
    ProjectState s = withPreviousResults();
    s.sourceYBegin = -1.0e7f; // wider than the 10 columns of its deck field
    // A successful run with this step would store 54.75, as the first test shows. Finding 27.375
    // afterwards proves that the new time steps are not stored when the deck is refused.
    s.timeStep = 27.375f;
    const Status result = runVelmor(s, SolverRunKind::Grid, run.solver, run.setup());
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find("sourceYBegin"), std::string::npos) << result.message();
    EXPECT_EQ(run.solver.startedProgram, "");
    // The refusal comes before anything is written, so not even a partial deck is left behind.
    EXPECT_FALSE(std::filesystem::exists(run.directory.file("vm1.dat")));
    EXPECT_EQ(s.timeStep, 27.375f);
    expectPreviousResults(s, "refused deck");
}

TEST(SolverRun, PointRunFillsCalculatedConcentrationsAndStatistics) {
    FakeRun run;
    // Two blocks, each a time line followed by rows of x, y, z and concentration. The results come
    // from the first block, at 5480, which is 5475 in three digits; the 1.11 in the later block
    // must not replace 9000. The second well's 0.123-120 reads as 0.
    run.solver.concentrationFile = "   0.548E+04\n"
                                   "   0.750E+02   0.000E+00   0.000E+00   0.900E+04\n"
                                   "   0.123E+04  -0.125E+02   0.200E+01   0.123-120\n"
                                   "   0.602E+04\n"
                                   "   0.750E+02   0.000E+00   0.000E+00   0.111E+01\n";
    ProjectState s;
    s.measuredCount = 2;
    // The assignments below replace whole vectors, so each must hold measuredCount values.
    s.resizeMeasured();
    s.measuredX = {75.0f, 1234.5f};
    s.measuredY = {0.0f, -12.5f};
    s.measuredZ = {0.0f, 2.0f};
    s.measuredC = {10000.0f, 4.0f};

    const Status result = runVelmor(s, SolverRunKind::Points, run.solver, run.setup());

    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(run.solver.deckAtStart.substr(0, 7), "    1\r\n");
    EXPECT_EQ(s.calculatedC, (std::vector<float>{9000.0f, 0.0f}));
    // The wells keep their own coordinates, not the solver's three-digit echo.
    EXPECT_EQ(s.measuredX, (std::vector<float>{75.0f, 1234.5f}));
    EXPECT_EQ(s.measuredY[1], -12.5f);
    // d = 1000 and 4.
    EXPECT_FLOAT_EQ(s.meanError, 502.0f);
    // Differences are measured minus calculated: 10000 - 9000 and 4 - 0. Both are positive, so the
    // mean of the absolute values equals the plain mean, 1004 / 2 = 502.
    EXPECT_FLOAT_EQ(s.meanAbsError, 502.0f);
    // The 16 is the second difference squared, and the sum is divided by the number of wells
    // before the root is taken.
    EXPECT_FLOAT_EQ(s.rmsError, std::sqrt((1000.0f * 1000.0f + 16.0f) / 2.0f));
}

} // namespace
} // namespace wysk
