// The solver deck as the front end writes it: the start-up project line by
// line, the time steps, the line breaks of the node lists, and the refusal
// of values that would not fit their deck columns.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/model/deck_writer.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"
#include "text_lines.h"

namespace wysk {
namespace {

Result<std::string> startUpDeck(SolverRunKind kind, ProjectState s = {}) {
    const Result<TimeSteps> steps = computeTimeSteps(s.simulationTime, s.timeStep);
    if (!steps) {
        return steps.status();
    }
    return formatDeck(s, kind, *steps);
}

TEST(DeckWriter, StartUpGridDeckIsByteExact) {
    const Result<std::string> deck = startUpDeck(SolverRunKind::Grid);
    ASSERT_TRUE(succeeded(deck));
    const std::string expected =
        "    0\n" + std::string(53, ' ') + "TCE Contamination at X Site\n" +
        "   41   41    1 1000  100  101    1    1    0    0    2    0    0    0\n"
        "      0.00      0.00      0.00      1.00    -12.50     12.50      0.00      5.00\n"
        "      0.10     10.00   0.00100   1.00000   0.10000   0.01000   0.00000   0.00000\n"
        "   0.00000   0.00000   1600.00   1000.00   0.00010     54.75   5475.00   12.5000\n"
        "      0.00     18.75     37.50     56.25     75.00     93.75    112.50    131.25\n"
        "    150.00    168.75    187.50    206.25    225.00    243.75    262.50    281.25\n"
        "    300.00    318.75    337.50    356.25    375.00    393.75    412.50    431.25\n"
        "    450.00    468.75    487.50    506.25    525.00    543.75    562.50    581.25\n"
        "    600.00    618.75    637.50    656.25    675.00    693.75    712.50    731.25\n"
        "    750.00\n"
        "    -50.00    -47.50    -45.00    -42.50    -40.00    -37.50    -35.00    -32.50\n"
        "    -30.00    -27.50    -25.00    -22.50    -20.00    -17.50    -15.00    -12.50\n"
        "    -10.00     -7.50     -5.00     -2.50      0.00      2.50      5.00      7.50\n"
        "     10.00     12.50     15.00     17.50     20.00     22.50     25.00     27.50\n"
        "     30.00     32.50     35.00     37.50     40.00     42.50     45.00     47.50\n"
        "     50.00\n"
        "      0.00\n";
    EXPECT_EQ(*deck, expected);
}

TEST(DeckWriter, StartUpPointDeckListsTheWells) {
    ProjectState s;
    s.measuredCount = 3;
    s.resizeMeasured();
    s.measuredX = {75.0f, 1234.5f, 0.0f};
    s.measuredY = {0.0f, -12.5f, 3.0e-5f};
    s.measuredZ = {0.0f, 2.0f, -1.0f};
    const Result<std::string> deck = startUpDeck(SolverRunKind::Points, s);
    ASSERT_TRUE(succeeded(deck));
    const auto lines = linesOf(*deck);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "    1");
    EXPECT_EQ(lines[2].substr(0, 25), "   41   41    1 1000  100");
    EXPECT_EQ(lines[6], "    3");
    // A positive value fills its 12 columns; the blank separates the values.
    EXPECT_EQ(lines[7], "7.50000e+001 0.00000e+000 0.00000e+000");
    EXPECT_EQ(lines[8], "1.23450e+003 -1.25000e+001 2.00000e+000");
    EXPECT_EQ(lines[9], "0.00000e+000 3.00000e-005 -1.00000e+000");
}

TEST(DeckWriter, NodeListsTakeEightValuesPerLine) {
    struct Case {
        int nx;
        std::size_t xLines;
        std::string lastXLine;
    };
    const std::vector<Case> cases = {
        {41, 6, "    750.00"},
        {40, 5, "    615.38    634.62    653.85    673.08    692.31    711.54    730.77    750.00"},
        {10, 2, "    666.67    750.00"},
    };
    for (const Case& c : cases) {
        ProjectState s;
        s.nx = c.nx;
        s.ny = 10;
        const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
        ASSERT_TRUE(succeeded(deck)) << "nx = " << c.nx;
        const auto lines = linesOf(*deck);
        // 6 header lines, the x lines, 2 y lines for ny = 10, the z line.
        ASSERT_EQ(lines.size(), 6 + c.xLines + 2 + 1) << "nx = " << c.nx;
        EXPECT_EQ(lines[5 + c.xLines], c.lastXLine) << "nx = " << c.nx;
        EXPECT_EQ(lines[6 + c.xLines].substr(0, 10), "    -50.00") << "nx = " << c.nx;
    }
}

TEST(DeckWriter, TimeStepsFollowTheSimulationTime) {
    struct Case {
        float simulationTime;
        float timeStep;
        int beginStep;
        float newTimeStep;
    };
    const std::vector<Case> cases = {
        {5475.0f, 54.75f, 100, 54.75f},                               // start-up values
        {5475.0f, 27.375f, 100, 54.75f},                              // 200 clamped to 100
        {5475.0f, 109.5f, 50, 54.75f},   {1000.0f, 30.0f, 33, 10.0f}, // 33.3 truncated toward zero
        {0.0f, 54.75f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const Result<TimeSteps> steps = computeTimeSteps(c.simulationTime, c.timeStep);
        ASSERT_TRUE(succeeded(steps));
        EXPECT_EQ(steps->beginStep, c.beginStep) << c.simulationTime << " / " << c.timeStep;
        EXPECT_EQ(steps->endStep, c.beginStep + 1);
        EXPECT_EQ(steps->timeStep, c.newTimeStep);
    }
}

TEST(DeckWriter, NonPositiveTimeStepIsRefused) {
    for (const float timeStep : {0.0f, -54.75f, std::numeric_limits<float>::quiet_NaN()}) {
        const Result<TimeSteps> steps = computeTimeSteps(5475.0f, timeStep);
        ASSERT_FALSE(steps.ok()) << timeStep;
        EXPECT_NE(steps.message().find("timeStep"), std::string::npos) << timeStep;
    }
    const Result<TimeSteps> tooEarly = computeTimeSteps(-1.0e9f, 1.0f);
    ASSERT_FALSE(tooEarly.ok());
    EXPECT_NE(tooEarly.message().find("no usable begin time step"), std::string::npos);
}

TEST(DeckWriter, FieldWiderThanItsColumnsIsRefusedByName) {
    struct Case {
        const char* what;
        void (*change)(ProjectState&);
        const char* field; // expected in the message; empty: the deck is sound
    };
    const std::vector<Case> cases = {
        {"nx at the 5-column limit", [](ProjectState& s) { s.eigenvalueCount = 99999; }, ""},
        {"6-digit count", [](ProjectState& s) { s.eigenvalueCount = 100000; }, "eigenvalueCount"},
        {"negative count at the limit", [](ProjectState& s) { s.listSeries = -9999; }, ""},
        {"negative count too wide", [](ProjectState& s) { s.listSeries = -10000; }, "listSeries"},
        {"type shown plus one", [](ProjectState& s) { s.transportType = 99999; },
         "transportType + 1"},
        {"density at 10 columns", [](ProjectState& s) { s.bulkDensity = 9999999.0f; }, ""},
        {"density over 10 columns", [](ProjectState& s) { s.bulkDensity = 10000000.0f; },
         "bulkDensity"},
        {"negative extent at 10 columns", [](ProjectState& s) { s.sourceYBegin = -999999.0f; }, ""},
        {"negative extent too wide", [](ProjectState& s) { s.sourceYBegin = -1000000.0f; },
         "sourceYBegin"},
        {"rate with four decimals", [](ProjectState& s) { s.releaseRate = 100000.0f; },
         "releaseRate"},
        {"not a number", [](ProjectState& s) { s.porosity = std::nanf(""); }, "porosity"},
        {"grid window too wide", [](ProjectState& s) { s.xMax = 1.0e9f; }, "x coordinate"},
        {"z value too wide", [](ProjectState& s) { s.zValue = -1.0e7f; }, "zValue"},
        {"line break in the title", [](ProjectState& s) { s.title = "Site\nB"; }, "title"},
        {"single node along y", [](ProjectState& s) { s.ny = 1; }, "ny = 1"},
    };
    for (const Case& c : cases) {
        ProjectState s;
        c.change(s);
        const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
        if (std::string(c.field).empty()) {
            ASSERT_TRUE(succeeded(deck)) << c.what;
            EXPECT_NE(*deck, "") << c.what;
        } else {
            ASSERT_FALSE(deck.ok()) << c.what;
            EXPECT_NE(deck.message().find(c.field), std::string::npos)
                << c.what << ": " << deck.message();
        }
    }
}

TEST(DeckWriter, PointDeckNeedsPoints) {
    ProjectState s;
    s.measuredCount = 0;
    EXPECT_FALSE(startUpDeck(SolverRunKind::Points, s).ok());
    s.measuredCount = 2;
    s.resizeMeasured();
    s.measuredZ[1] = std::numeric_limits<float>::infinity();
    const Result<std::string> deck = startUpDeck(SolverRunKind::Points, s);
    ASSERT_FALSE(deck.ok());
    EXPECT_NE(deck.message().find("measuredZ of point 2"), std::string::npos) << deck.message();
}

TEST(DeckWriter, LongTitleIsWrittenWhole) {
    ProjectState s;
    s.title = std::string(90, 'T');
    const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
    ASSERT_TRUE(succeeded(deck));
    const auto lines = linesOf(*deck);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[1], s.title);
}

} // namespace
} // namespace wysk
