// VELMOR breakthrough curves: the deck of the one observation-point run, the
// reading of its listing, and a run of the real solver.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fake_solver.h"
#include "frontend/model/concentration_file.h"
#include "frontend/model/observation_wells.h"
#include "frontend/model/project_state.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/text_file.h"
#include "frontend/model/velmor_series.h"
#include "status_assertions.h"

namespace wysk {
namespace {

// The real solver, counting how often it is started.
class CountingSolver final : public SolverProcess {
public:
    // Stays readable after the run, since the test owns this object and only passes it on by
    // reference.
    int starts = 0;
    Status start(const std::string& program, const std::string& directory) override {
        // Counted before the real start, so a start that fails is counted too.
        ++starts;
        return solver_.start(program, directory);
    }
    // This and the overrides below hand the real process's answers through unchanged, so a run
    // sees its true exit state and error text.
    bool poll(std::chrono::milliseconds timeout) override { return solver_.poll(timeout); }
    void cancel() override { solver_.cancel(); }
    bool succeeded() const override { return solver_.succeeded(); }
    std::string exitDescription() const override { return solver_.exitDescription(); }
    std::string standardError() const override { return solver_.standardError(); }

private:
    PosixSolverProcess solver_;
};

// Splits at LF. A CR stays at the end of its line, and a final LF adds no empty last line, so line
// counts can be compared exactly.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

TEST(VelmorSeries, DeckAsksForTheSeriesTimesAtTheWells) {
    const ProjectState state;
    const std::vector<ObservationWell> wells = {{"MW-1", 75.0f, 0.0f, 0.0f, {}},
                                                {"MW-2", 150.0f, -5.0f, 1.0f, {}}};
    // First time, last time and number of times. Ten times leave nine intervals of 850 / 9 =
    // 94.44, each cut into 17 steps of 5.5556. Then 27 steps reach 150 and 180 steps reach 1000,
    // which is why the printed steps run from 28 to 181 when step 1 stands for time 0.
    const Result<std::string> deck = formatSeriesDeck(state, wells, {150.0f, 1000.0f, 10});
    ASSERT_TRUE(succeeded(deck));
    const std::vector<std::string> l = lines(*deck);
    // Seven lines up to the number of wells, then one line for each well. The fixed size also
    // keeps the indexes below in range.
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], "    1");
    // KBEGIN 28, KEND 28 + 9 * 17, KINT 17; no eigenvalue lists.
    EXPECT_EQ(l[2].substr(20, 15), "   28  181   17");
    EXPECT_EQ(l[2].substr(65, 5), "    0");
    // dt = (850 / 9) / 17 with its five significant digits.
    EXPECT_EQ(l[5].substr(50, 10), "5.5556E+00");
    EXPECT_EQ(l[6], "    2");
    // Well coordinates carry three exponent digits, unlike the two-digit exponent of dt above.
    EXPECT_EQ(l[7], "7.50000e+001 0.00000e+000 0.00000e+000");
    EXPECT_EQ(l[8], "1.50000e+002 -5.00000e+000 1.00000e+000");
}

TEST(VelmorSeries, ListingValuesInTimeThenWellOrder) {
    const std::vector<ObservationWell> wells = {{"A", 75, 0, 0, {}}, {"B", 150, 0, 0, {}}};
    // Six point lines, three times of two wells, stand among lines the reader has to pass over:
    // headings, a warning between two times, and a closing title that holds a number itself. One
    // point line ends in CR LF. The value 4.000-120 is how Fortran prints a three-digit exponent,
    // without the E.
    const std::string listing = "    COMPUTATIONAL RESULTS\n"
                                "    ---------------------\n\n"
                                "   0.000E+00   7.500E+01   0.000E+00   0.000E+00   1.000E+00\n"
                                "   0.000E+00   1.500E+02   0.000E+00   0.000E+00   2.000E+00\n"
                                " WARNING: SERIESY DID NOT CONVERGE\n"
                                "   5.000E+01   7.500E+01   0.000E+00   0.000E+00   3.000E+00\r\n"
                                "   5.000E+01   1.500E+02   0.000E+00   0.000E+00   4.000-120\n"
                                "   1.000E+02   7.500E+01   0.000E+00   0.000E+00   5.000E+00\n"
                                "   1.000E+02   1.500E+02   0.000E+00   0.000E+00   6.000E+00\n\n"
                                "    DISTRIBUTION OF CHEMICAL IN PPM AT  0.1000E+03 DAY\n";
    const Result<Breakthrough> series =
        readSeriesListing(listing, "vm1.out", wells, {0.0f, 100.0f, 3});
    ASSERT_TRUE(succeeded(series));
    EXPECT_EQ(series->solutionKind, kVelmor);
    EXPECT_EQ(series->times, (std::vector<float>{0.0f, 50.0f, 100.0f}));
    // At time 0 nothing has arrived, whatever the solver's first step holds.
    EXPECT_EQ(series->wells[0].concentrations, (std::vector<float>{0.0f, 3.0f, 5.0f}));
    // The middle value is 4.000-120, far below the smallest float, so it arrives as 0 and not as
    // 4.
    EXPECT_EQ(series->wells[1].concentrations, (std::vector<float>{0.0f, 0.0f, 6.0f}));

    // Three times over 0..200 are 0, 100 and 200. The six values still fit the count, so it is the
    // second time, 50 against 100, that makes the reading fail.
    const Result<Breakthrough> otherTimes =
        readSeriesListing(listing, "vm1.out", wells, {0.0f, 200.0f, 3});
    ASSERT_FALSE(otherTimes.ok());
    EXPECT_EQ(otherTimes.message(), "vm1.out lists time 50 where the series asks for 100");
    // Repeating a well asks for three points at each of three times, nine values, while the
    // listing has six.
    const Result<Breakthrough> moreWells =
        readSeriesListing(listing, "vm1.out", {wells[0], wells[1], wells[0]}, {0.0f, 100.0f, 3});
    ASSERT_FALSE(moreWells.ok());
    EXPECT_EQ(moreWells.message(),
              "vm1.out holds 6 point values, expected 9 (3 times of 3 points)");
}

TEST(VelmorSeries, OneSolverRunGivesTheListingsValues) {
    ScratchDirectory directory;
    ProjectState state;
    state.solutionKind = kVelmor;
    const std::vector<ObservationWell> wells = wellsFromProject(state);
    // Fifty times from 0 to 5475 are 49 intervals of about 111.7.
    const SeriesTimes times{0.0f, 5475.0f, 50};
    CountingSolver solver;
    const Result<Breakthrough> series =
        runVelmorSeries(state, wells, times, solver, {VELMORW_PATH, directory.path()});
    ASSERT_TRUE(succeeded(series));
    // All fifty times have to come out of a single run, not one run for each time.
    EXPECT_EQ(solver.starts, 1);
    ASSERT_EQ(series->wells.size(), wells.size());
    EXPECT_EQ(series->times, seriesTimeValues(times));

    // The point lines of the listing, read as plain numbers.
    const Result<std::string> listing = readTextFile(directory.file("vm1.out"));
    ASSERT_TRUE(succeeded(listing));
    std::vector<double> listed;
    const std::vector<std::string> listingLines = lines(*listing);
    for (const std::string& line : listingLines) {
        double t = 0, x = 0, y = 0, z = 0, c = 0;
        char extra = 0;
        // Five columns of twelve characters make 60. The sixth conversion catches text after the
        // fifth number, so a result of exactly 5 means a line of five numbers and nothing else;
        // the blank before %c skips a trailing CR. A value printed like 4.000-120 would yield 6
        // and be left out, and the count below would then fail.
        if (line.size() >= 60 &&
            std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %c", &t, &x, &y, &z, &c, &extra) == 5) {
            listed.push_back(c);
        }
    }
    // Has to hold before the loop, which indexes listed without a check of its own.
    ASSERT_EQ(listed.size(), 50u * wells.size());
    bool arrived = false;
    // Starts at 1 because the series holds 0 at the first time whatever the listing says there.
    for (std::size_t t = 1; t < 50; ++t) {
        for (std::size_t w = 0; w < wells.size(); ++w) {
            const float c = series->wells[w].concentrations[t];
            // The listing runs through the wells within each time: with three wells, time 2 and
            // well 1 are entry 2 * 3 + 1 = 7. The comparison is exact because both sides are the
            // same printed number narrowed to float.
            EXPECT_EQ(c, static_cast<float>(listed[t * wells.size() + w]))
                << "time " << t << ", well " << w;
            arrived = arrived || c > 0.0f;
        }
    }
    // Without this, a run that gave zeros everywhere would pass the comparisons above.
    EXPECT_TRUE(arrived);

    // vm1.con of the same run holds the output times after the first, with
    // three significant digits.
    const Result<std::string> con = readTextFile(directory.file("vm1.con"));
    ASSERT_TRUE(succeeded(con));
    std::istringstream blocks(*con);
    for (std::size_t t = 1; t < 50; ++t) {
        double time = 0;
        // If the file ends early, time stays 0 and the comparison with a positive time fails.
        blocks >> time;
        EXPECT_NEAR(time, series->times[t], 5e-3 * series->times[t]);
        for (std::size_t w = 0; w < wells.size(); ++w) {
            double x = 0, y = 0, z = 0, c = 0;
            blocks >> x >> y >> z >> c;
            // Rounding to three digits is off by at most half a unit of the third, 0.005 in 1.00,
            // hence 5e-3 of the value. The 1e-30 leaves some tolerance where c is 0.
            EXPECT_NEAR(series->wells[w].concentrations[t], c, 5e-3 * c + 1e-30)
                << "time " << t << ", well " << w;
        }
    }
}

TEST(VelmorSeries, AFailedRunSaysWhy) {
    ScratchDirectory directory;
    FakeSolver solver;
    // Together with the error text this plays a solver that starts, complains and ends with a
    // failure.
    solver.exitsWithSuccess = false;
    solver.errorText = "velmorw: vm1.dat line 3: bad\n";
    ProjectState state;
    const Result<Breakthrough> series = runVelmorSeries(
        state, wellsFromProject(state), {0.0f, 100.0f, 3}, solver, {"velmorw", directory.path()});
    ASSERT_FALSE(series.ok());
    // The solver's own text is quoted after the exit status, without its final line end.
    EXPECT_EQ(series.message(), "The solver failed (exit status 1); the previous results are "
                                "kept.\nThe solver reported:\nvelmorw: vm1.dat line 3: bad");
}

} // namespace
} // namespace wysk
