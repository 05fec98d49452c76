// The solver deck as the front end writes it: the start-up project line by
// line, the time steps, the line breaks of the node lists, and the refusal
// of values that would not fit their deck columns.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/deck_writer.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/text_file.h"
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
    // The count is set before resizeMeasured, and the three lists then get as many values as the
    // count says.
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
    // A minus sign makes a value 13 characters wide and moves what follows, so the values are told
    // apart by the blank and not by fixed columns.
    EXPECT_EQ(lines[8], "1.23450e+003 -1.25000e+001 2.00000e+000");
    EXPECT_EQ(lines[9], "0.00000e+000 3.00000e-005 -1.00000e+000");
}

TEST(DeckWriter, NodeListsTakeEightValuesPerLine) {
    struct Case {
        int nx;
        std::size_t xLines;
        std::string lastXLine;
    };
    // The number of lines is nx / 8 rounded up: 41 takes 6, 10 takes 2, and 40 exactly 5, with no
    // empty line after the last full one. With nx = 40 the nodes lie 750 / 39 = 19.23 apart, which
    // gives 615.38 for the 33rd.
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
    // beginStep is the quotient of the two times, cut to a whole number and held at 100. The new
    // time step does not depend on the old one: it is a hundredth of the simulation time, so 1000
    // with a step of 30 gives begin step 33 and a time step of 10.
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
    // A NaN compares false with everything, so a test for timeStep <= 0 alone would let it
    // through.
    for (const float timeStep : {0.0f, -54.75f, std::numeric_limits<float>::quiet_NaN()}) {
        const Result<TimeSteps> steps = computeTimeSteps(5475.0f, timeStep);
        ASSERT_FALSE(steps.ok()) << timeStep;
        EXPECT_NE(steps.message().find("timeStep"), std::string::npos) << timeStep;
    }
    // The time step is positive here, but the quotient is -1e9, which cannot serve as a step
    // number.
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
    // The limits are character counts, sign and decimals included: -9999 fills 5 columns and
    // -10000 needs 6. Geometry and node values have just the fixed form, so -1000000.00 with its
    // 11 characters is refused, while bulkDensity and releaseRate can change to the exponent form.
    // A line break in the title would push the later lines down by one.
    const std::vector<Case> cases = {
        {"nx at the 5-column limit", [](ProjectState& s) { s.eigenvalueCount = 99999; }, ""},
        {"6-digit count", [](ProjectState& s) { s.eigenvalueCount = 100000; }, "eigenvalueCount"},
        {"negative count at the limit", [](ProjectState& s) { s.listSeries = -9999; }, ""},
        {"negative count too wide", [](ProjectState& s) { s.listSeries = -10000; }, "listSeries"},
        {"type shown plus one", [](ProjectState& s) { s.transportType = 99999; },
         "transportType + 1"},
        {"density at 10 columns", [](ProjectState& s) { s.bulkDensity = 9999999.0f; }, ""},
        {"density over 10 columns, in the exponent form",
         [](ProjectState& s) { s.bulkDensity = 10000000.0f; }, ""},
        {"negative extent at 10 columns", [](ProjectState& s) { s.sourceYBegin = -999999.0f; }, ""},
        {"negative extent too wide", [](ProjectState& s) { s.sourceYBegin = -1000000.0f; },
         "sourceYBegin"},
        {"rate over 10 columns, in the exponent form",
         [](ProjectState& s) { s.releaseRate = 100000.0f; }, ""},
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

TEST(DeckWriter, TransportParametersKeepTheirDigits) {
    struct Case {
        const char* what;
        void (*change)(ProjectState&);
        std::size_t line;  // 3 geometry, 4 aquifer, 5 transport and source
        std::size_t field; // 0-based, 10 columns each
        const char* text;
    };
    // The fixed form is kept as long as it fits 10 columns and preserves four significant digits.
    // With five decimals 0.0012345 would become 0.00123, off by 0.4 percent, and goes to the
    // exponent form; 0.0012301 loses under 0.01 percent and stays. A negative number has one digit
    // less in its exponent form to make room for the sign. The short simulation time gives 0.123 /
    // 100 = 0.00123 as time step.
    const std::vector<Case> cases = {
        {"small distribution coefficient",
         [](ProjectState& s) { s.distributionCoefficient = 6.4e-5f; }, 4, 6, "6.4000E-05"},
        {"fixed form reads back the same float",
         [](ProjectState& s) { s.distributionCoefficient = 1e-4f; }, 4, 6, "   0.00010"},
        {"decay below the fixed form's last digit",
         [](ProjectState& s) { s.decayConstant = 3e-6f; }, 5, 1, "3.0000E-06"},
        {"decay at the fixed form's last digit", [](ProjectState& s) { s.decayConstant = 1e-5f; },
         5, 1, "   0.00001"},
        {"negative value keeps four digits", [](ProjectState& s) { s.decayConstant = -6.4e-5f; }, 5,
         1, "-6.400E-05"},
        {"porosity beyond two decimals", [](ProjectState& s) { s.porosity = 0.333f; }, 4, 0,
         "3.3300E-01"},
        {"porosity within two decimals", [](ProjectState& s) { s.porosity = 0.35f; }, 4, 0,
         "      0.35"},
        {"fifth digit lost, four kept",
         [](ProjectState& s) { s.hydraulicConductivity = 1234.567f; }, 4, 1, "   1234.57"},
        {"fourth digit lost", [](ProjectState& s) { s.hydraulicGradient = 0.0012345f; }, 4, 2,
         "1.2345E-03"},
        {"digits beyond the fourth lost only",
         [](ProjectState& s) { s.hydraulicGradient = 0.0012301f; }, 4, 2, "   0.00123"},
        {"small tolerance", [](ProjectState& s) { s.steadyTolerance = 1e-7f; }, 5, 4, "1.0000E-07"},
        {"short simulation time gives a small time step",
         [](ProjectState& s) { s.simulationTime = 0.123f; }, 5, 5, "1.2300E-03"},
        {"small release rate", [](ProjectState& s) { s.releaseRate = 0.00123456f; }, 5, 7,
         "1.2346E-03"},
        {"heat flow too wide for the fixed form", [](ProjectState& s) { s.releaseRate = 2.592e6f; },
         5, 7, "2.5920E+06"},
        {"negative heat flow too wide for the fixed form",
         [](ProjectState& s) { s.releaseRate = -2.592e6f; }, 5, 7, "-2.592E+06"},
        {"large value stays fixed", [](ProjectState& s) { s.bulkDensity = 1234567.0f; }, 5, 2,
         "1234567.00"},
        {"geometry stays in centimetres", [](ProjectState& s) { s.sourceXEnd = 0.001f; }, 3, 3,
         "      0.00"},
    };
    for (const Case& c : cases) {
        ProjectState s;
        c.change(s);
        const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
        ASSERT_TRUE(succeeded(deck)) << c.what;
        const auto lines = linesOf(*deck);
        ASSERT_GT(lines.size(), c.line) << c.what;
        // Eight fields of 10 columns; a field that ran over would shift its neighbours.
        EXPECT_EQ(lines[c.line].size(), 80u) << c.what;
        EXPECT_EQ(lines[c.line].substr(10 * c.field, 10), c.text) << c.what;
    }
}

TEST(DeckWriter, EveryWrittenTransportValueKeepsFourSignificantDigits) {
    // Mantissas at the rounding edges of the fixed forms, from 1e-30 to the
    // hundreds, both signs.
    for (int exponent = -30; exponent <= 2; ++exponent) {
        // Rounded to four digits, 9.99951 carries over into the next decade and 1.00049 falls to
        // 1.000.
        for (const double mantissa : {1.0, 1.00049, 2.5, 4.99999, 6.4, 9.99951}) {
            for (const double sign : {1.0, -1.0}) {
                const auto value = static_cast<float>(sign * mantissa * std::pow(10.0, exponent));
                ProjectState s;
                s.distributionCoefficient = value;
                s.releaseRate = value;
                const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
                ASSERT_TRUE(succeeded(deck)) << value;
                const auto lines = linesOf(*deck);
                for (const std::string& field :
                     {lines[4].substr(60, 10), lines[5].substr(70, 10)}) {
                    const double readBack = std::strtod(field.c_str(), nullptr);
                    // Half a unit in the fourth digit is at most 5e-4 of the value. Mantissa
                    // 1.00049 read back as 1.000 comes close to that, with an error of 4.9e-4.
                    EXPECT_NEAR(readBack, value, 5e-4 * std::fabs(value)) << field;
                }
            }
        }
    }
}

// The line of the solver's listing that echoes label, without its leading
// blanks and label: the E12.4 value.
std::string echoed(const std::string& listing, const std::string& label) {
    for (const std::string& line : linesOf(listing)) {
        const std::size_t at = line.find(label);
        if (at != std::string::npos) {
            // The value starts 51 characters after the start of the label. If the line is shorter
            // than that, substr throws std::out_of_range.
            return line.substr(at + 51);
        }
    }
    // This text equals no expected value, so the failed comparison shows which label was missing.
    return "(no line " + label + ")";
}

TEST(DeckWriter, SolverReadsTheExponentFormBack) {
    // A sorbing, slowly decaying solute: with the fixed form the solver
    // would see Kd = 0.00006 (R = 1.408) and lambda = 0.
    ProjectState s;
    s.nx = 10;
    s.ny = 10;
    s.porosity = 0.25f;
    s.bulkDensity = 1700.0f;
    s.distributionCoefficient = 6.4e-5f;
    s.decayConstant = 3e-6f;
    const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
    ASSERT_TRUE(succeeded(deck));
    ASSERT_NE(deck->find("6.4000E-05"), std::string::npos) << *deck;

    ScratchDirectory work;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the solver starts. Binary mode keeps the line breaks as formatDeck wrote
    // them.
    std::ofstream(work.file("vm1.dat"), std::ios::binary) << *deck;
    PosixSolverProcess solver;
    ASSERT_TRUE(succeeded(solver.start(VELMORW_PATH, work.path())));
    // The loop has no time limit of its own. The exit state and the listing are looked at only
    // after poll has returned true.
    while (!solver.poll(std::chrono::milliseconds(100))) {
    }
    ASSERT_TRUE(solver.succeeded()) << solver.exitDescription() << solver.standardError();
    const Result<std::string> listing = readTextFile(work.file("vm1.out"));
    ASSERT_TRUE(succeeded(listing));
    EXPECT_EQ(echoed(*listing, "DISTRIBUTION COEFFICIENT, KD"), "  0.6400E-04");
    EXPECT_EQ(echoed(*listing, "DECAY CONSTANT [1/DAY]"), "  0.3000E-05");
    // R = 1 + 1700 * 6.4e-5 / 0.25 = 1.4352, so this value shows that the solver calculated with
    // the coefficient as written and did not just echo it.
    EXPECT_EQ(echoed(*listing, "RETARDATION FACTOR"), "  0.1435E+01");
}

TEST(DeckWriter, PointDeckNeedsPoints) {
    ProjectState s;
    s.measuredCount = 0;
    EXPECT_FALSE(startUpDeck(SolverRunKind::Points, s).ok());
    s.measuredCount = 2;
    s.resizeMeasured();
    // The message counts points from one, so index 1 is reported as point 2.
    s.measuredZ[1] = std::numeric_limits<float>::infinity();
    const Result<std::string> deck = startUpDeck(SolverRunKind::Points, s);
    ASSERT_FALSE(deck.ok());
    EXPECT_NE(deck.message().find("measuredZ of point 2"), std::string::npos) << deck.message();
}

TEST(DeckWriter, LongTitleIsWrittenWhole) {
    ProjectState s;
    // 90 characters exceed the 80 columns in which a shorter title is set flush right, so no
    // blanks go in front and nothing is cut off.
    s.title = std::string(90, 'T');
    const Result<std::string> deck = startUpDeck(SolverRunKind::Grid, s);
    ASSERT_TRUE(succeeded(deck));
    const auto lines = linesOf(*deck);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[1], s.title);
}

} // namespace
} // namespace wysk
