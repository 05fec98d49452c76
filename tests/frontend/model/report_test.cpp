// The project report: its sections for both models, the measured table, the
// statistics, the concentration table layout and the CR LF file.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/project_state.h"
#include "frontend/model/report.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"
#include "text_lines.h"

namespace wysk {
namespace {

// Finds the first line equal to the whole text, blanks included. Without a match it returns
// lines.size(), so callers assert that the index is in range before using it.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(Report, StartUpProjectHeadAndDomenicoRobinsBlock) {
    ProjectState s;
    runDomenicoRobinsModel(s);
    const std::string report = formatReport(s);
    // Matched character for character, with column widths and trailing blanks. The minimum lines
    // carry two decimals and the maximum lines six. The text stops after the second X row, where
    // 750 / 40 gives 18.750, so later sections can change without breaking this test.
    const std::string head = "         REPORT FOR THE CALCULATION OF CONCENTRATIONS\n\n"
                             "No. of intervals in x direction:         41\n\n"
                             "No. of intervals in y direction:         41\n\n"
                             "Minimum  X:       0.00 \n\n"
                             "Maximum  X: 750.000000 \n\n"
                             "Minimum  Y:     -50.00 \n\n"
                             "Maximum  Y:  50.000000 \n\n"
                             "Solution type:  Domenico-Robin Solution\n\n"
                             "Source width:   25.000000\n"
                             "Source length:    5.000000\n"
                             "Source concentration:  10000.000000\n"
                             "Linear groundwater velocity:    0.100000\n"
                             "Retardation factor:    1.000000\n"
                             "Logitudinal dispersivity:    1.000000\n"
                             "Transverse dispersivity:    0.100000\n"
                             "Vertical dispersivity:    0.010000\n"
                             "Decay constant:   0.000000\n"
                             "Simulation time: 5475.000000\n"
                             "Simulation depth:   0.000000\n"
                             "\n"
                             "       no.         X\n\n"
                             "         1        0.000\n"
                             "         2       18.750\n";
    EXPECT_EQ(report.substr(0, head.size()), head);
}

TEST(Report, CoordinateMeasuredAndStatisticsSections) {
    ProjectState s;
    runDomenicoRobinsModel(s);
    // The three statistics are set by hand, so the report has only to print them. They get three
    // decimals, which rounds 1234.5678 to 1234.568.
    s.meanError = -1.25f;
    s.meanAbsError = 2.5f;
    s.rmsError = 1234.5678f;
    const auto lines = linesOf(formatReport(s));

    const std::size_t x = lineIndex(lines, "       no.         X");
    ASSERT_LT(x, lines.size());
    // A heading and a blank line come before the rows, so node 1 is at x + 2 and node 41 at x + 2
    // + 40. One blank line then separates the X table from the Y heading, and the Y rows again
    // start two lines below theirs.
    EXPECT_EQ(lines[x + 2 + 40], "        41      750.000");
    EXPECT_EQ(lines[x + 2 + 41], "");
    EXPECT_EQ(lines[x + 2 + 42], "       no.         Y");
    EXPECT_EQ(lines[x + 2 + 42 + 2], "         1      -50.000");

    const std::size_t wells =
        lineIndex(lines, "          X           Y             Z    C-measured    C-calculated ");
    ASSERT_LT(wells, lines.size());
    // No comparison was made: the calculated column still holds 0.
    EXPECT_EQ(lines[wells + 2],
              "       75.000        0.000        0.000     9987.064        0.000");
    // The 14 wells fill offsets 0 to 13, and a blank line follows at 14. The statistics then come
    // three lines apart, at 15, 18 and 21, because two blank lines follow each, which puts the
    // concentration heading at 24. Only the 13-character X column of the last well is compared.
    EXPECT_EQ(lines[wells + 2 + 13].substr(0, 13), "     1050.000");
    EXPECT_EQ(lines[wells + 2 + 14], "");
    EXPECT_EQ(lines[wells + 2 + 15], "Mean error:          -1.250");
    EXPECT_EQ(lines[wells + 2 + 18], "Mean absolute error:           2.500");
    EXPECT_EQ(lines[wells + 2 + 21], "Root mean square error:        1234.568");
    EXPECT_EQ(lines[wells + 2 + 24], "Concentration table");
    EXPECT_EQ(lines[wells + 2 + 25], "");
}

TEST(Report, ConcentrationTableIsTheGridFileLayoutThenTwoLineBreaks) {
    // With 41 nodes the last line of each y row is partly filled; with 12 nodes two lines are
    // exactly full, which must not add an empty third line.
    for (const int nx : {41, 12}) {
        ProjectState s;
        s.nx = nx;
        runDomenicoRobinsModel(s);
        const std::string report = formatReport(s);
        std::string table = "Concentration table\n\n";
        // The expected rows come from the grid file's own row writer, so a change in that layout
        // has to reach the report as well.
        appendConcentrationRows(table, s);
        table += "\n\n";
        // Must precede the subtraction below: these sizes are unsigned, so a report shorter than
        // the table would wrap round and make substr throw.
        ASSERT_GE(report.size(), table.size());
        EXPECT_EQ(report.substr(report.size() - table.size()), table) << "nx = " << nx;
        // Each y row of 41 nodes takes six full lines and one of five values.
        const auto lines = linesOf(table);
        const std::size_t perRow = nx == 41 ? 7 : 2;
        // ny stays at 41, so nx = 41 gives 2 + 41 * 7 + 2 = 291 lines and nx = 12 gives 2 + 41 * 2
        // + 2 = 86.
        EXPECT_EQ(lines.size(), 2 + 41 * perRow + 2) << "nx = " << nx;
        // Checks the last line of the first y row. Each value takes 12 characters: five make 60
        // and six make 72.
        EXPECT_EQ(lines[2 + perRow - 1].size(), nx == 41 ? 60u : 72u);
    }
}

// No model is run here: solutionKind alone selects the block, and the report is built from the
// fields as they stand.
TEST(Report, VelmorBlockPrintsTheFiniteExtentOnly) {
    ProjectState s;
    s.solutionKind = kVelmor;
    s.widthFinite = 1;
    s.depthFinite = 0;
    // Both extents get a value, but only the width is flagged finite, so the 30 must not appear as
    // an aquifer depth. The flag decides, not the number.
    s.aquiferWidth = 200.0f;
    s.aquiferDepth = 30.0f;
    const auto lines = linesOf(formatReport(s));
    const std::size_t type = lineIndex(lines, "Solution type:  VELMOR Solution");
    ASSERT_LT(type, lines.size());
    // These lines must follow one another without gaps, starting two below the solution type. The
    // source type prints as 2 while the start-up transportType is 1: the report counts types from
    // 1 and the field from 0.
    const std::vector<std::string> expected = {
        "Simulation title: TCE Contamination at X Site",
        "Number of eigenvalues required for series evaluation:       1000",
        "Number of beginning time in terms of dt when solution is desired:        100",
        "Number of endinning time in terms of dt when solution is desired:        101",
        "Source release mood(=0:instantaneous release;=1:continuous release):          1",
        "Source strength(=0:costant;=1:change with time):          0",
        "Source type(=1:heat;=2:chemical;=3:radwaste):          2",
        "Aquifer width(=0:infinite;=2:finite):          1",
        "Aquifer depth(=0:infinite;=2:finite):          0",
        "Aquifer width:    200.000",
        "The aquifer lies between y = 0 and y = 200.",
        "Beginning coordinate of the source in x direction:      0.000",
        "Ending coordinate of the source in x direction:      1.000",
        "Beginning coordinate of the source in y direction:    -12.500",
        "Ending coordinate of the source in y direction:     12.500",
        "Beginning coordinate of the source in z direction:      0.000",
        "Ending coordinate of the source in z direction:      5.000",
        "Soil porosity:      0.100",
        "Soil hydraulic conductivity:     10.000",
        "Hydraulic gradient:      0.001",
        "Logitudinal dispersivity:    1.000000",
        "Transverse dispersivity:    0.100000",
        "Vertical dispersivity:    0.010000",
        "Modified heat exchange coefficient:   0.000000",
        "Molecular diffusion coefficient:   0.000000",
        "Decay constant:   0.000000",
        "Soil bulk density: 1600.000000",
        "Water density: 1000.000000",
        "Accuracy tolorance if steady state solution is desired:   0.000100",
        "Time step size for which the solution is desired:  54.750000",
        "Time duration of waste release: 5475.000000",
        "Waste release rate:  12.500000",
        "Simulation time: 5475.000000",
    };
    // The loop below indexes up to the last expected line, so a shorter report has to stop the
    // test here.
    ASSERT_GE(lines.size(), type + 2 + expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(lines[type + 2 + k], expected[k]);
    }

    // Nothing above the VELMOR block depends on these flags, so the index in type still fits the
    // new report. The nine lines before the extents also keep their places, so offset 9 now holds
    // the depth and offset 11 is already the source.
    s.depthFinite = 1;
    s.widthFinite = 0;
    const auto depthLines = linesOf(formatReport(s));
    EXPECT_EQ(depthLines[type + 2 + 9], "Aquifer depth:     30.000");
    EXPECT_EQ(depthLines[type + 2 + 10],
              "The aquifer lies between z = 0 at the surface and z = 30 below it.");
    EXPECT_EQ(depthLines[type + 2 + 11].substr(0, 9), "Beginning");

    // Both bounded: each extent is followed by its own strip.
    s.widthFinite = 1;
    const auto bothLines = linesOf(formatReport(s));
    // Depth comes before width when both are finite, so the four lines take offsets 9 to 12.
    const std::vector<std::string> both = {
        "Aquifer depth:     30.000",
        "The aquifer lies between z = 0 at the surface and z = 30 below it.",
        "Aquifer width:    200.000",
        "The aquifer lies between y = 0 and y = 200.",
    };
    for (std::size_t k = 0; k < both.size(); ++k) {
        EXPECT_EQ(bothLines[type + 2 + 9 + k], both[k]);
    }
}

TEST(Report, VelmorRunNamesTheSolversUnitsAfterTheDepth) {
    struct Case {
        int transportType;
        const char* units;
    };
    const Case cases[] = {
        {0, "Units: lengths in m, times in d, release rate in kcal/d, temperatures in degrees C "
            "above the ambient"},
        {1, "Units: lengths in m, times in d, release rate in kg/d, concentrations in mg/L = ppm"},
        {2, "Units: lengths in m, times in d, release rate in Ci/d, concentrations in pCi/mL"},
    };
    // transportType changes the release rate and the result units, while lengths and times stay in
    // m and d. The units line must directly follow the simulation depth, with a blank line after
    // it.
    for (const Case& c : cases) {
        ProjectState s;
        s.solutionKind = kVelmor;
        s.transportType = c.transportType;
        const auto lines = linesOf(formatReport(s));
        const std::size_t depth = lineIndex(lines, "Simulation depth:   0.000000");
        // Covers a missing depth line too, since lineIndex then returns lines.size() and depth + 2
        // is out of range.
        ASSERT_LT(depth + 2, lines.size());
        EXPECT_EQ(lines[depth + 1], c.units) << c.transportType;
        EXPECT_EQ(lines[depth + 2], "");
    }
    // Domenico-Robins works in any consistent units: its report names none.
    ProjectState s;
    runDomenicoRobinsModel(s);
    EXPECT_EQ(formatReport(s).find("Units:"), std::string::npos);
}

// An unbounded aquifer has no strip to state: the VELMOR block goes from
// the extent flags straight to the source.
TEST(Report, InfiniteAquiferStatesNoStrip) {
    ProjectState s;
    // The extents are set but the finite flags keep their start-up values, so neither number may
    // produce a line.
    s.solutionKind = kVelmor;
    s.aquiferWidth = 200.0f;
    s.aquiferDepth = 30.0f;
    const auto lines = linesOf(formatReport(s));
    // This is the last of the two flag lines, so whatever the report printed about the extents
    // would come directly after it.
    const std::size_t flag = lineIndex(lines, "Aquifer depth(=0:infinite;=2:finite):          0");
    ASSERT_LT(flag + 1, lines.size());
    EXPECT_EQ(lines[flag + 1], "Beginning coordinate of the source in x direction:      0.000");
    EXPECT_EQ(formatReport(s).find("The aquifer lies"), std::string::npos);
}

TEST(Report, WithoutPointsTheTableIsLeftOutButTheStatisticsStay) {
    ProjectState s;
    // Only the count changes; resizeMeasured is not called, so the arrays still hold their 14
    // start-up points. The report must go by measuredCount and not by the array sizes.
    s.measuredCount = 0;
    const std::string report = formatReport(s);
    EXPECT_EQ(report.find("C-measured"), std::string::npos);
    // Three line feeds in a row mean the end of one line and two blank lines. The mean error
    // therefore keeps its spacing on both sides even without the table.
    EXPECT_NE(report.find("\n\n\nMean error:           0.000\n\n\n"), std::string::npos);
}

TEST(Report, FileEndsLinesWithCrLf) {
    ProjectState s;
    runDomenicoRobinsModel(s);
    ScratchDirectory directory;
    const std::string path = directory.file("test.rep");
    ASSERT_TRUE(succeeded(writeReport(s, path)));
    const Result<std::string> file = readTextFile(path);
    // The result may be dereferenced only after it is known to hold a text.
    ASSERT_TRUE(succeeded(file));
    // formatReport ends its lines with a bare LF, and the conversion happens on writing. The text
    // read back has to keep the CR characters for this comparison to hold.
    EXPECT_EQ(*file, withTextLineEnds(formatReport(s)));
    // Spelling out the CR LF pairs checks the file without the conversion helper, which the
    // comparison above relies on.
    const std::string title = "         REPORT FOR THE CALCULATION OF CONCENTRATIONS\r\n\r\n";
    EXPECT_EQ(file->substr(0, title.size()), title);
    // writeReport does not create missing parent directories; it returns a failed status.
    EXPECT_FALSE(writeReport(s, directory.file("no/such/dir/test.rep")).ok());
}

} // namespace
} // namespace wysk
