// The grid run's listing, line by line where the layout is fixed, and the
// blocks that the deck's switches add or leave out.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmor::testing {
namespace {

// Values chosen so that the derived quantities are exact: u = 0.2, Dx = 2,
// Dy = 0.2, Dz = 0.02.
DataSetSpec exactSpec() {
    // With retardation 1 and no diffusion, u = K * J / n = 10 * 0.01 / 0.5 = 0.2, and the
    // dispersions are 10, 1 and 0.1 times u. Fields not set here keep the defaults of DataSetSpec,
    // and the echo test depends on those too.
    DataSetSpec s;
    s.title = "ECHO TEST";
    s.n = 0.5;
    s.K = 10.0;
    s.J = 0.01;
    s.aL = 10.0;
    s.aT = 1.0;
    s.aV = 0.1;
    // The echo prints depth and width as 0.0000E+00, so either of these values reaching the
    // listing would fail the test.
    s.H = 7.0; // ignored: IDEPTH = 0
    s.W = 9.0; // ignored: IWIDTH = 0
    s.x1 = 0.0;
    s.x2 = 10.0;
    s.y1 = -2.5;
    s.y2 = 2.5;
    s.Q = 12.5;
    return s;
}

std::size_t indexOf(const std::vector<std::string>& lines, std::string_view text,
                    std::size_t from = 0) {
    // Matches whole lines, trailing blanks included. An absent text gives lines.size() and not an
    // error, so an index built from the result is valid only when it is below lines.size(). The
    // start position must not exceed lines.size() either.
    const auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), text);
    return static_cast<std::size_t>(it - lines.begin());
}

TEST(GridRunListing, EchoBlocksColumnByColumn) {
    const SolverResult r = runSolverOn(deckText(0, {exactSpec()}));
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = splitLines(r.listing);
    // The title is padded to 80 columns after five blanks: 9 characters plus 71. The final time is
    // (5 - 1) * 10 = 40 days, since step 1 is time zero. Blanks at line ends count in the
    // comparison.
    const std::vector<std::string> expected = {
        "",
        "     ECHO TEST" + std::string(71, ' '),
        "",
        "",
        "     NO. OF POINTS IN X-DIRECTION ......................    3",
        "     NO. OF POINTS IN Y-DIRECTION ......................    3",
        "     NO. OF POINTS IN Z-DIRECTION ......................    1",
        "     NO. OF ROOTS: NO. OF SERIES TERMS .................   50",
        "     NO. OF BEGINNING TIME STEPS .......................    3",
        "     NO. OF ENDING TIME STEP ...........................    5",
        "     NO. OF TIME INTERVALS FOR PRINTED OUT SOLUTION ....    1",
        "     INSTANTANEOUS SOURCE CONTROL = 0 FOR INSTANT SOURCE    1",
        "     SOURCE CONDITION CONTROL = 0 FOR STEADY SOURCE ....    0",
        "     INTERMITTENT OUTPUT CONTROL = 0 NO SUCH OUTPUT ....    0",
        "     CASE CONTROL =1 THERMAL, = 2 FOR CHEMICAL, = 3 RAD     2",
        "",
        "",
        "     AQUIFER DEPTH, = 0.0 FOR INFINITE DEEP [M] ........  0.0000E+00",
        "     AQUIFER WIDTH, = 0.0 FOR INFINITE WIDE [M] ........  0.0000E+00",
        "     BEGIN POINT OF X-SOURCE LOCATION [M] ..............  0.0000E+00",
        "     END POINT OF X-SOURCE LOCATION [M] ................  0.1000E+02",
        "     BEGIN POINT OF Y-SOURCE LOCATION [M] .............. -0.2500E+01",
        "     END POINT OF Y-SOURCE LOCATION [M] ................  0.2500E+01",
        "     BEGIN POINT OF Z-SOURCE LOCATION [M] ..............  0.0000E+00",
        "     END POINT OF Z-SOURCE LOCATION [M] ................  0.0000E+00",
        "",
        "",
        "     POROSITY [DIMENSIONLESS] ..........................  0.5000E+00",
        "     HYDRAULIC CONDUCTIVITY [M/D] ......................  0.1000E+02",
        "     HYDRAULIC GRADIENT [DIMENSIONLESS] ................  0.1000E-01",
        "     LONGITUDINAL DISPERSIVITY [M] .....................  0.1000E+02",
        "     LATERAL DISPERSIVITY [M] ..........................  0.1000E+01",
        "     VERTICAL DISPERSIVITY [M] .........................  0.1000E+00",
        "     DISTRIBUTION COEFFICIENT, KD [M**3/KG].............  0.0000E+00",
        "     HEAT EXCHANGE COEFFICIENT [KCAL/D-M**2-DEGREE C] ..  0.0000E+00",
        "",
        "",
        "     MOLECULAR DIFFUSION MULTIPLY BY POROSITY [M**2/D]    0.0000E+00",
        "     DECAY CONSTANT [1/DAY].............................  0.0000E+00",
        "     BULK DENSITY OF THE SOIL [KG/M**3] ................  0.1600E+04",
        "     ACCURACY TOLERANCE FOR REACHING STEADY STATE ......  0.1000E-03",
        "     DENSITY OF WATER [KG/M**3] ........................  0.1000E+04",
        "     TIME INTERVAL SIZE FOR THE DESIRED SOLUTION [DAY]    0.1000E+02",
        "     DISCHARGE TIME [DAY] ..............................  0.1000E+04",
        "     WASTE RELEASE RATE [KCAL/D], [KG/D], OR [CI/D] ....  0.1250E+02",
        "",
        "",
        "     RETARDATION FACTOR ................................  0.1000E+01",
        "     RETARDED DARCY VELOCITY [M/D] .....................  0.2000E+00",
        "     RETARDED LONGITUDINAL DISPERSION COEF. [M**2/D] ...  0.2000E+01",
        "     RETARDED LATERAL DISPERSION COEFFICIENT [M**2/D] ..  0.2000E+00",
        "     RETARDED VERTICAL DISPERSION COEFFICIENT [M**2/D]    0.2000E-01",
        "",
        "",
        "    COMPUTATIONAL RESULTS",
        "    ---------------------",
        "",
        "",
        "STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME",
        "",
        "",
        "    DISTRIBUTION OF CHEMICAL IN PPM AT  0.4000E+02 DAY",
        "",
        "                    Z =       0.00",
        std::string(60, ' ') + "X",
        "   Y          10.         20.         30.",
        std::string(124, ' '),
    };
    // Stops the test before the loop and the iterator below could run past a short listing. The 3
    // stands for the grid rows that follow the fixed lines.
    ASSERT_GE(lines.size(), expected.size() + 3);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
    }
    // Three grid rows follow: y in F5.0, then three E12.3 values.
    const std::vector<std::string> rows(
        lines.begin() + static_cast<std::ptrdiff_t>(expected.size()), lines.end());
    // An exact count, so nothing may follow the last grid row.
    ASSERT_EQ(rows.size(), 3u);
    const char* labels[] = {"  -5.", "   0.", "   5."};
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(rows[j].substr(0, 5), labels[j]);
        ASSERT_EQ(rows[j].size(), 5u + 3 * 12);
        // Skips the 5-character label and the three blanks that pad a nonnegative E12.3 value.
        // Finding "0." there checks the form and sign of the first value in the row, not its size.
        EXPECT_EQ(rows[j].substr(5 + 3, 2), "0.");
    }
}

TEST(GridRunListing, IntermittentOutputListsEveryOutputTimeWithContinuationBlocks) {
    DataSetSpec s;
    s.NX = 25;
    s.NY = 2;
    s.NZ = 2;
    s.INTERMIT = 1;
    s.x.clear();
    // x runs 0, 2, ..., 48, so columns 21 to 25 are 40 to 48, the labels checked for the third
    // block.
    for (int i = 0; i < 25; ++i) {
        s.x.push_back(2.0 * i);
    }
    s.y = {0.0, 1.0};
    s.z = {0.0, 1.0};
    const SolverResult r = runSolverOn(deckText(0, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = splitLines(r.listing);
    // Three output times: the distributions before each of them (0.0 first)
    // and the final one after the notice.
    const std::string heading = "    DISTRIBUTION OF CHEMICAL IN PPM AT";
    // Each of the three output times first lists the distribution of the time before it, and the
    // last one is listed once more after the notice: 0, 20, 30 and then 40 days.
    EXPECT_EQ(countLinesStarting(lines, heading), 4);
    const std::size_t notice = indexOf(
        lines, "STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME");
    const std::size_t at0 = indexOf(lines, heading + "  0.0000E+00 DAY");
    const std::size_t at20 = indexOf(lines, heading + "  0.2000E+02 DAY");
    const std::size_t at30 = indexOf(lines, heading + "  0.3000E+02 DAY");
    EXPECT_LT(at0, at20);
    EXPECT_LT(at20, at30);
    EXPECT_LT(at30, notice);
    EXPECT_EQ(countLinesStarting(lines, "STEADY STATE"), 1);
    EXPECT_EQ(lines[notice + 3], heading + "  0.4000E+02 DAY");
    // Four distributions of two levels, each in three column blocks.
    EXPECT_EQ(countLinesStarting(lines, "                    Z =       0.00"), 4);
    EXPECT_EQ(countLinesStarting(lines, "                    Z =       1.00"), 4);
    // 25 columns split into blocks of 10, 10 and 5. Only the second and third are continuations,
    // which gives 4 * 2 * 2 = 16 such lines against 4 * 2 * 3 = 24 column headings.
    EXPECT_EQ(countLinesStarting(lines, std::string(50, ' ') + "CONTINUE"), 4 * 2 * 2);
    EXPECT_EQ(countLinesStarting(lines, std::string(60, ' ') + "X"), 4 * 2 * 3);
    EXPECT_EQ(countLinesStarting(lines, std::string(124, ' ')), 4 * 2 * 3);
    // The third column block holds columns 21-25, labelled in F12.0.
    EXPECT_EQ(countLinesStarting(
                  lines, "   Y          40.         42.         44.         46.         48."),
              8);
    // The first distribution is all zero.
    const std::size_t first = indexOf(lines, heading + "  0.0000E+00 DAY");
    // From the heading it is six lines to the first grid row: a blank line, the level, the X line,
    // the column labels and a line of 124 blanks come between. That row is y = 0 with the ten
    // columns of the first block.
    EXPECT_EQ(
        lines[first + 6], "   0." + [] {
            std::string zeros;
            for (int i = 0; i < 10; ++i) {
                zeros += "   0.000E+00";
            }
            return zeros;
        }());
    // vm1.con was rewritten at every output and holds the last one, equal to
    // a run without intermittent output.
    DataSetSpec finalOnly = s;
    finalOnly.INTERMIT = 0;
    const SolverResult f = runSolverOn(deckText(0, {finalOnly}));
    // Both files must exist before they are dereferenced below.
    ASSERT_TRUE(r.concentrations && f.concentrations);
    EXPECT_EQ(*r.concentrations, *f.concentrations);
    // 25 x positions times 2 y positions give 50 lines; the second level adds none.
    EXPECT_EQ(splitLines(*r.concentrations).size(), 50u);
}

TEST(GridRunListing, DistributionHeadingFollowsTheCase) {
    struct Case {
        int CASE;
        const char* heading; // nullptr: no heading and no blank line before the level
    };
    // The headings differ in wording and also in the blanks around the time, so each is compared
    // as a whole line.
    const Case cases[] = {
        {1, "    TEMPERATURE DISTRIBUTION IN DEGREE C AT   0.4000E+02     DAY"},
        {2, "    DISTRIBUTION OF CHEMICAL IN PPM AT  0.4000E+02 DAY"},
        {3, "    DISTRIBUTION OF RADIOACTIVE WASTE IN PCI/ML AT  0.4000E+02 DAY"},
        {4, nullptr},
    };
    for (const Case& c : cases) {
        DataSetSpec s = exactSpec();
        s.CASE = c.CASE;
        const SolverResult r = runSolverOn(deckText(0, {s}));
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<std::string> lines = splitLines(r.listing);
        const std::size_t notice = indexOf(
            lines, "STEADY STATE SOLUTION HAS NOT BEEN REACHED BEFORE FI    NAL SIMULATING TIME");
        // Also catches a missing notice, because indexOf then returns lines.size().
        ASSERT_LT(notice + 5, lines.size());
        // The notice's own blank line, then the heading after a blank line.
        if (c.heading != nullptr) {
            EXPECT_EQ(lines[notice + 2], "");
            EXPECT_EQ(lines[notice + 3], c.heading) << "CASE " << c.CASE;
            EXPECT_EQ(lines[notice + 5], "                    Z =       0.00");
        } else {
            // Without the heading and the blank line that goes with it, the level line moves up
            // two places, from notice + 5 to notice + 3.
            EXPECT_EQ(lines[notice + 3], "                    Z =       0.00") << "CASE 4";
        }
    }
}

TEST(GridRunListing, EigenListsOnlyForBoundedDirectionsWithIlist) {
    DataSetSpec s = exactSpec();
    s.ILIST = 1;
    // Limits each list to three terms, which fit on one line.
    s.NMAX = 3;
    s.IWIDTH = 1;
    // The y-eigenvalues are n * pi / W, 0.03142 for n = 1, and the coefficients are 2 / W = 0.02.
    // The depth of 10 below gives 0.3142 and 0.2 in the same way.
    s.W = 100.0;
    s.IDEPTH = 1;
    s.H = 10.0;
    // Only the y source has to be shrunk to a point; the z source already begins and ends at 0 by
    // default.
    s.y1 = s.y2 = 0.0;
    const SolverResult r = runSolverOn(deckText(0, {s}));
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = splitLines(r.listing);
    const std::size_t results = indexOf(lines, "    COMPUTATIONAL RESULTS");
    const std::vector<std::string> expected = {
        "    ---------------------",
        "",
        "",
        "    LIST OF Y-EIGENVALUES",
        "       0.3142E-01  0.6283E-01  0.9425E-01",
        "",
        "    LIST OF Y-COEFFICIENT",
        "       0.2000E-01  0.2000E-01  0.2000E-01",
        "",
        "    LIST OF Z-EIGENVALUES",
        "       0.3142E+00  0.6283E+00  0.9425E+00",
        "",
        "    LIST OF Z-COEFFICIENTS",
        "       0.2000E+00  0.2000E+00  0.2000E+00",
        "",
        // Point sources at y = 0 and z = 0: every source integral is 1.
        "    LIST OF YS-SERIES",
        "       0.1000E+01  0.1000E+01  0.1000E+01",
        "",
        "    LIST OF ZS-SERIES",
        "       0.1000E+01  0.1000E+01  0.1000E+01",
    };
    // Keeps the loop inside the listing, and fails when the results heading is absent.
    ASSERT_LT(results + expected.size(), lines.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(lines[results + 1 + k], expected[k]) << "line " << results + 2 + k;
    }
    // The echo shows the width and depth now that their controls are set.
    EXPECT_EQ(countLinesStarting(
                  lines, "     AQUIFER DEPTH, = 0.0 FOR INFINITE DEEP [M] ........  0.1000E+02"),
              1);

    // ILIST alone prints nothing: exactSpec leaves both width and depth unbounded, so there are no
    // eigenvalues to list.
    DataSetSpec unbounded = exactSpec();
    unbounded.ILIST = 1;
    const SolverResult u = runSolverOn(deckText(0, {unbounded}));
    EXPECT_EQ(u.listing.find("LIST OF"), std::string::npos);
}

TEST(GridRunListing, RateListIsEchoedAndReplacesTheConstantRate) {
    DataSetSpec steady;
    // A single output at step 12, so that the twelve rates set below cover every step of the run.
    steady.KBEGIN = 12;
    steady.KEND = 12;
    steady.Q = 1.0;
    DataSetSpec listed = steady;
    listed.Q = 7.0; // echoed, then replaced by 1.0
    // NRATE has to agree with the length of rates, here and in the shorter list further down.
    listed.NRATE = 12;
    listed.rates.assign(12, 1.0);
    const SolverResult a = runSolverOn(deckText(0, {steady}));
    const SolverResult b = runSolverOn(deckText(0, {listed}));
    ASSERT_EQ(b.status, 0) << b.errors;
    ASSERT_TRUE(a.concentrations && b.concentrations);
    // Twelve rates of 1.0 must give the same file as a constant rate of 1.0. Had the 7.0 still
    // been in use, the two would differ.
    EXPECT_EQ(*a.concentrations, *b.concentrations);

    const std::vector<std::string> lines = splitLines(b.listing);
    const std::size_t list = indexOf(lines, "    LIST OF TRANSIENT SOURCE RELEASE RATE");
    ASSERT_LT(list + 3, lines.size());
    EXPECT_EQ(lines[list - 1], "");
    // Ten rates fill a line after five blanks, so twelve rates take two lines. The second begins
    // with 8 blanks: those five and the three that pad the first value.
    std::string ten = "     ";
    for (int k = 0; k < 10; ++k) {
        ten += "   0.100E+01";
    }
    EXPECT_EQ(lines[list + 1], ten);
    EXPECT_EQ(lines[list + 2], "        0.100E+01   0.100E+01");
    // No blank line of its own: the derived block's blank line follows.
    EXPECT_EQ(lines[list + 3], "");
    EXPECT_EQ(lines[list + 4],
              "     RETARDATION FACTOR ................................  0.1000E+01");
    EXPECT_EQ(countLinesStarting(
                  lines, "     WASTE RELEASE RATE [KCAL/D], [KG/D], OR [CI/D] ....  0.7000E+01"),
              1);

    // Doubling the early rates raises the concentrations.
    DataSetSpec doubled = listed;
    doubled.rates.assign(3, 2.0);
    doubled.NRATE = 3;
    const SolverResult d = runSolverOn(deckText(0, {doubled}));
    ASSERT_TRUE(d.concentrations);
    // A difference is enough to show that the listed rates enter the computation.
    EXPECT_NE(*d.concentrations, *a.concentrations);
}

TEST(GridRunListing, SeveralDataSetsGiveCompleteListingsOneAfterTheOther) {
    DataSetSpec first = exactSpec();
    first.title = "FIRST";
    DataSetSpec second = exactSpec();
    second.title = "SECOND";
    second.NX = 2;
    // The length of x has to follow NX. The second data set also differs in size and case, so that
    // anything left over from the first would show in its output.
    second.x = {5.0, 15.0};
    second.CASE = 3;
    const SolverResult both = runSolverOn(deckText(0, {first, second}));
    const SolverResult one = runSolverOn(deckText(0, {first}));
    const SolverResult two = runSolverOn(deckText(0, {second}));
    ASSERT_EQ(both.status, 0) << both.errors;
    // The combined listing must be the two separate ones joined, with no extra text between them
    // and no state carried from one data set to the next.
    EXPECT_EQ(both.listing, one.listing + two.listing);
    ASSERT_TRUE(both.concentrations && two.concentrations);
    EXPECT_EQ(*both.concentrations, *two.concentrations);
    // The concentration file keeps only the last data set: 2 x positions times 3 y positions give
    // 6 lines, where the first data set alone would give 9.
    EXPECT_EQ(splitLines(*both.concentrations).size(), 6u);
}

TEST(GridRunListing, CrLfDeckReadsAsLf) {
    const std::string lf = deckText(0, {exactSpec()});
    std::string crlf;
    for (char c : lf) {
        // Puts a carriage return before each line feed and leaves all other characters as they
        // are.
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    const SolverResult a = runSolverOn(lf);
    const SolverResult b = runSolverOn(crlf);
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(a.listing, b.listing);
    EXPECT_EQ(a.concentrations, b.concentrations);
    // The title is copied from the deck into the listing, so a carriage return kept by the reader
    // could surface there.
    EXPECT_EQ(b.listing.find('\r'), std::string::npos);
}

TEST(GridRunListing, ModeOtherThanZeroOrOneComputesNothing) {
    // A mode of 2 is not treated as an error: the run still ends with status 0, but writes neither
    // a listing nor a concentration file.
    const SolverResult r = runSolverOn(deckText(2, {exactSpec()}));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.listing, "");
    EXPECT_FALSE(r.concentrations);
}

TEST(GridRunListing, DeckOfOnlyTheModeRecordEndsNormally) {
    // Covers both valid modes, and a last record that has no line feed. The end of the deck where
    // a data set could begin is a normal end, not a read error.
    for (const char* deck : {"    0\n", "    1\n", "    1"}) {
        const SolverResult r = runSolverOn(std::string(deck));
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.listing, "");
        EXPECT_FALSE(r.concentrations);
    }
}

} // namespace
} // namespace velmor::testing
