/*
 * Exercises the project state by itself: the values a fresh object holds, the paths derived from a
 * working directory, and the arrays whose sizes follow the node, contour and measured counts. Each
 * test builds its own ProjectState, so nothing carries over from one test to the next. The tests
 * set counts or limits directly and then call a resize, compute or scan method, since assigning a
 * count does not touch the arrays. Grid arrays are addressed from 1, with entry 0 as padding,
 * while contour and measured arrays start at 0.
 */
#include "frontend/model/project_state.h"
#include "status_assertions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wysk {
namespace {

TEST(ProjectStateStartUp, HoldsTheStartUpProject) {
    const ProjectState s;
    // Floats are compared exactly, so fractions carry the f suffix to round to the same float as
    // the state. cMin and cMax start inverted, at 1e20 and -1e20, so the first ordinary value
    // scanned replaces both.
    const struct {
        const char* name;
        float actual;
        float expected;
    } reals[] = {
        {"xMax", s.xMax, 750},
        {"yMin", s.yMin, -50},
        {"cMin", s.cMin, 1e20f},
        {"cMax", s.cMax, -1e20f},
        {"simulationTime", s.simulationTime, 5475},
        {"dispersivityY", s.dispersivityY, 0.1f},
        {"dispersivityZ", s.dispersivityZ, 0.01f},
        {"drC0", s.drC0, 10000},
        {"drVelocity", s.drVelocity, 0.1f},
        {"sourceYBegin", s.sourceYBegin, -12.5f},
        {"steadyTolerance", s.steadyTolerance, 0.0001f},
        {"timeStep", s.timeStep, 54.75f},
        {"releaseRate", s.releaseRate, 12.5f},
        {"labelDistance", s.labelDistance, 100},
        {"yZoomFactor", s.yZoomFactor, 5},
        {"metafileYMax", s.metafileYMax, 50},
        {"spareReal2", s.spareReal2, 60},
        {"spareReal3", s.spareReal3, 10},
        {"spareReal4", s.spareReal4, 1},
        {"spareReal5", s.spareReal5, 1},
        {"spareReal6", s.spareReal6, 0},
    };
    for (const auto& v : reals) {
        EXPECT_EQ(v.actual, v.expected) << v.name;
    }
    // The step numbers agree with the times above: beginStep 100 times timeStep 54.75 gives the
    // simulationTime of 5475.
    const struct {
        const char* name;
        int actual;
        int expected;
    } integers[] = {
        {"nx", s.nx, 41},
        {"ny", s.ny, 41},
        {"solutionKind", s.solutionKind, 1},
        {"eigenvalueCount", s.eigenvalueCount, 1000},
        {"beginStep", s.beginStep, 100},
        {"endStep", s.endStep, 101},
        {"transportType", s.transportType, 1},
        {"measuredCount", s.measuredCount, 14},
        {"displayMode", s.displayMode, 5},
        {"contourCount", s.contourCount, 10},
        {"significantDigits", s.significantDigits, 5},
        {"contourFrequency", s.contourFrequency, 2},
        {"labelScale", s.labelScale, 1},
        {"spareCount", s.spareCount, 10},
        {"hasResults", s.hasResults, 0},
        {"untitled", s.untitled, 1},
    };
    for (const auto& v : integers) {
        EXPECT_EQ(v.actual, v.expected) << v.name;
    }
    EXPECT_EQ(s.title, "TCE Contamination at X Site");
    EXPECT_EQ(s.bitmapFileName, "abddefg.123");
    EXPECT_EQ(s.dxfFileName, "abcdefg.123");
    EXPECT_EQ(s.reportFileName, "test.rep");
    EXPECT_EQ(s.gridFileName, "test.grd");
}

// Each grid array has one entry more than its nodes: 41 + 1 = 42 per axis and 41 * 41 + 1 = 1682
// concentrations. The contour array has 20 entries although contourCount starts at 10.
TEST(ProjectStateStartUp, AllocatesGridPointsAndLevels) {
    const ProjectState s;
    EXPECT_EQ(s.gridX.size(), 42u);
    EXPECT_EQ(s.gridY.size(), 42u);
    EXPECT_EQ(s.gridC.size(), 41u * 41u + 1u);
    EXPECT_EQ(s.contourValues.size(), 20u);
    const std::vector<float> wells = {75,  150, 225, 300, 375, 450, 525,
                                      600, 675, 750, 825, 900, 975, 1050};
    EXPECT_EQ(s.measuredX, wells);
    EXPECT_EQ(s.measuredY, std::vector<float>(14, 0.0f));
    EXPECT_EQ(s.measuredZ, std::vector<float>(14, 0.0f));
    EXPECT_EQ(s.calculatedC, std::vector<float>(14, 0.0f));
    // Entries pair with the wells by index: 9987.064 belongs to x = 75, and the zeros begin at x =
    // 750.
    const std::vector<float> measured = {9987.064f, 9737.164f, 9203.199f, 8565.839f, 7933.059f,
                                         7335.404f, 5126.769f, 357.584f,  0.347f,    0.0f,
                                         0.0f,      0.0f,      0.0f,      0.0f};
    EXPECT_EQ(s.measuredC, measured);
}

TEST(ProjectStateStartUp, BuildsSolverPathsFromTheWorkingDirectory) {
    ProjectState s;
    ASSERT_TRUE(succeeded(s.startUp("/home/site")));
    EXPECT_EQ(s.startDirectory, "/home/site");
    EXPECT_EQ(s.solverPath, "/home/site/velmorw");
    EXPECT_EQ(s.deckPath, "/home/site/vm1.dat");
    EXPECT_EQ(s.concentrationPath, "/home/site/vm1.con");

    // The optional second argument moves only the solver; the deck stays in the working directory.
    // A repeated call replaces the earlier paths.
    ASSERT_TRUE(succeeded(s.startUp("/home/site", "/opt/wysk/bin")));
    EXPECT_EQ(s.solverPath, "/opt/wysk/bin/velmorw");
    EXPECT_EQ(s.deckPath, "/home/site/vm1.dat");

    // The root directory already ends in a slash, so joining must not produce "//velmorw".
    ASSERT_TRUE(succeeded(s.startUp("/")));
    EXPECT_EQ(s.solverPath, "/velmorw");
    EXPECT_EQ(s.concentrationPath, "/vm1.con");
}

TEST(ProjectStateStartUp, RefusesADirectoryThatDoesNotFitItsBuffer) {
    // 491 characters fit with "/vm1.dat" (499); one more does not.
    const std::string fits = "/" + std::string(490, 'd');
    const std::string tooLong = fits + "d";
    ProjectState s;
    EXPECT_TRUE(succeeded(s.startUp(fits)));
    EXPECT_EQ(s.deckPath.size(), 499u);
    // The state still holds the paths of the successful call, so the empty strings below prove
    // that a refusal clears them. An empty directory is refused with the same message as one that
    // is too long.
    for (const std::string& directory : {tooLong, std::string()}) {
        EXPECT_EQ(s.startUp(directory).message(), "Cannot find current directory!");
        EXPECT_EQ(s.startDirectory, "");
        EXPECT_EQ(s.solverPath, "");
        EXPECT_EQ(s.deckPath, "");
        EXPECT_EQ(s.concentrationPath, "");
    }
}

// The index is (i - 1) * ny + j, so j runs fastest and the stride is ny: (2, 3) with ny = 41 gives
// 41 + 3 = 44. The last node, (41, 41), gives 1681, the final entry of an array of 1682.
TEST(NodeIndex, IsXMajorAndOneBased) {
    const struct {
        int i, j, ny;
        std::size_t index;
    } cases[] = {{1, 1, 41, 1}, {2, 3, 41, 44}, {41, 41, 41, 1681}, {2, 1, 3, 4}, {1, 3, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(nodeIndex(c.i, c.j, c.ny), c.index) << c.i << "," << c.j;
    }
}

TEST(ResizeGrid, SizesArraysToTheNodeCounts) {
    ProjectState s;
    s.nx = 3;
    s.ny = 2;
    s.resizeGrid();
    EXPECT_EQ(s.gridX.size(), 4u);
    EXPECT_EQ(s.gridY.size(), 3u);
    EXPECT_EQ(s.gridC.size(), 7u);
    // Zero and negative counts both mean no nodes, which leaves just the padding entry in each
    // array.
    s.nx = -5;
    s.ny = 0;
    s.resizeGrid();
    EXPECT_EQ(s.gridX.size(), 1u);
    EXPECT_EQ(s.gridY.size(), 1u);
    EXPECT_EQ(s.gridC.size(), 1u);
}

TEST(ComputeGridCoordinates, SpacesNodesEvenlyOverTheWindow) {
    ProjectState s;
    s.resizeGrid();
    s.computeGridCoordinates();
    // The spacing divides by the intervals, not the nodes: 750 / 40 = 18.75 and 100 / 40 = 2.5.
    // Node 21 in y is therefore -50 + 20 * 2.5 = 0.
    EXPECT_EQ(s.gridDx, 18.75f);
    EXPECT_EQ(s.gridDy, 2.5f);
    EXPECT_EQ(s.gridX[1], 0.0f);
    EXPECT_EQ(s.gridX[2], 18.75f);
    EXPECT_EQ(s.gridX[41], 750.0f);
    EXPECT_EQ(s.gridY[1], -50.0f);
    EXPECT_EQ(s.gridY[21], 0.0f);
    EXPECT_EQ(s.gridY[41], 50.0f);
}

TEST(ComputeGridCoordinates, GrowsShortArrays) {
    ProjectState s;
    s.nx = 60;
    s.ny = 3;
    // resizeGrid is not called first, so the start-up array of 42 entries has to grow to reach
    // index 60. The last node must equal xMax exactly, although 750 / 59 has no exact float value.
    s.computeGridCoordinates();
    ASSERT_GE(s.gridX.size(), 61u);
    EXPECT_EQ(s.gridX[60], 750.0f);
    EXPECT_EQ(s.gridY[3], 50.0f);
}

TEST(ScanConcentrationRange, FindsExtremesOfTheNodesOnly) {
    ProjectState s;
    s.nx = 2;
    s.ny = 3;
    s.resizeGrid();
    // Entry 0 is not a node and must not count.
    s.gridC = {-999.0f, 4.0f, 7.5f, 1.0f, //
               2.0f,    9.0f, 3.0f};
    // The minimum sits at node (1, 3) and the maximum at (2, 2), so looking only at the first and
    // last nodes would miss both.
    s.scanConcentrationRange();
    EXPECT_EQ(s.cMin, 1.0f);
    EXPECT_EQ(s.cMax, 9.0f);
}

// With no nodes to scan, cMin stays above cMax, and the padding entry must not replace either.
TEST(ScanConcentrationRange, EmptyGridKeepsTheSentinels) {
    ProjectState s;
    s.nx = 0;
    s.resizeGrid();
    s.scanConcentrationRange();
    EXPECT_EQ(s.cMin, 1e20f);
    EXPECT_EQ(s.cMax, -1e20f);
}

TEST(ComputeContourLevels, SplitsTheRangeAndLeavesOutBothEnds) {
    const struct {
        float cMin, cMax;
        int count;
        std::vector<float> levels;
    } cases[] = {
        {0.0f, 110.0f, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {-2.0f, 2.0f, 3, {-1, 0, 1}},
        {5.0f, 5.0f, 4, {5, 5, 5, 5}}, // a constant grid: every level is c
    };
    for (const auto& c : cases) {
        ProjectState s;
        s.cMin = c.cMin;
        s.cMax = c.cMax;
        s.contourCount = c.count;
        s.computeContourLevels();
        // Levels lie strictly inside the range, so count levels make count + 1 intervals: 110 / 11
        // = 10 puts the first at 10 and the last at 100.
        const float step = (c.cMax - c.cMin) / static_cast<float>(c.count + 1);
        EXPECT_EQ(s.contourStep, step);
        EXPECT_EQ(s.contourFirst, c.cMin + step);
        EXPECT_EQ(s.contourLast, c.cMax - step);
        for (std::size_t k = 0; k < c.levels.size(); ++k) {
            EXPECT_FLOAT_EQ(s.contourValues[k], c.levels[k]) << k;
        }
    }
}

// The step is 26 / (25 + 1) = 1, so level 24, counted from 0, is 25. Going back to 5 levels
// shrinks the array only to its minimum of 20.
TEST(ComputeContourLevels, MakesRoomForMoreThanTwentyLevels) {
    ProjectState s;
    s.cMin = 0.0f;
    s.cMax = 26.0f;
    s.contourCount = 25;
    s.computeContourLevels();
    ASSERT_EQ(s.contourValues.size(), 25u);
    EXPECT_EQ(s.contourValues[24], 25.0f);
    s.contourCount = 5;
    s.resizeContourValues();
    EXPECT_EQ(s.contourValues.size(), 20u);
}

TEST(ResizeMeasured, KeepsAllFiveArraysAtTheCount) {
    const struct {
        int count;
        std::size_t size;
    } cases[] = {{16, 16}, {3, 3}, {0, 1}, {-4, 1}};
    for (const auto& c : cases) {
        ProjectState s;
        s.measuredCount = c.count;
        s.resizeMeasured();
        // Rows at one index describe one point, so all five arrays must keep the same length. A
        // count of zero or less still leaves one entry.
        for (const auto* column :
             {&s.measuredX, &s.measuredY, &s.measuredZ, &s.measuredC, &s.calculatedC}) {
            EXPECT_EQ(column->size(), c.size) << c.count;
        }
    }
}

TEST(FinishModelRun, MarksTheSolutionAndShowsTheGridWindow) {
    const struct {
        // Only display mode 3 changes, to 5; the other modes listed survive a run.
        int displayBefore;
        int displayAfter;
    } cases[] = {{3, 5}, {1, 1}, {4, 4}, {5, 5}};
    for (const auto& c : cases) {
        ProjectState s;
        int redraws = 0;
        // The callback counts through a reference, so a missing or repeated redraw shows up as a
        // count other than 1.
        s.onRedraw = [&redraws] { ++redraws; };
        s.displayMode = c.displayBefore;
        s.xMin = 10.0f;
        s.xMax = 20.0f;
        s.yMin = -3.0f;
        s.yMax = 4.0f;
        s.finishModelRun(kVelmor);
        EXPECT_EQ(s.displayMode, c.displayAfter);
        EXPECT_EQ(s.hasSolution, 1);
        EXPECT_EQ(s.hasResults, 1);
        EXPECT_EQ(s.modified, 1);
        EXPECT_EQ(s.solutionKind, kVelmor);
        EXPECT_EQ(s.viewXMin, 10.0f);
        EXPECT_EQ(s.viewXMax, 20.0f);
        EXPECT_EQ(s.viewYMin, -3.0f);
        EXPECT_EQ(s.viewYMax, 4.0f);
        EXPECT_EQ(redraws, 1);
    }
}

// onRedraw is left unassigned here, so finishing a run must not depend on a callback being
// present.
TEST(FinishModelRun, WorksWithoutViews) {
    ProjectState s;
    s.finishModelRun(kDomenicoRobins);
    EXPECT_EQ(s.solutionKind, kDomenicoRobins);
    EXPECT_EQ(s.hasResults, 1);
}

} // namespace
} // namespace wysk
