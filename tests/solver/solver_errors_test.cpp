// Bad input: one message naming the file, line and columns on standard
// error, exit status 1, and no concentrations for the data set.
#include "solver_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace velmor::testing {
namespace {

// Replaces columns first..last (1-based) of line `line` of the deck.
std::string withColumns(std::string deck, int line, int first, std::string_view text) {
    std::size_t start = 0;
    for (int k = 1; k < line; ++k) {
        start = deck.find('\n', start) + 1;
    }
    // Overwrites exactly as many characters as text has, so later fields keep their columns: the
    // ten characters "  1.2.3   " put at column 31 fill columns 31-40 and nothing else. The text
    // must fit within the line, or it would overwrite the newline and join two records.
    deck.replace(start + static_cast<std::size_t>(first - 1), text.size(), text);
    return deck;
}

// Replaces the whole of line `line` of the deck.
std::string withLine(std::string deck, int line, std::string_view text) {
    std::size_t start = 0;
    for (int k = 1; k < line; ++k) {
        start = deck.find('\n', start) + 1;
    }
    // Only the characters before the newline are replaced, so the new text may be shorter or
    // longer than the old and the following lines keep their numbers.
    deck.replace(start, deck.find('\n', start) - start, text);
    return deck;
}

// The deck without its last `count` lines.
std::string withoutLastLines(std::string deck, int count) {
    // Each pass cuts the deck back to just after its last newline, and all but the final pass then
    // drop that newline so that the next one reaches a line further back. With count 1, "a\nb\n"
    // loses nothing at first, becomes "a\nb", and ends as "a\n". The result still ends in a
    // newline, so a replacement line can be appended directly.
    for (int k = 0; k <= count; ++k) {
        deck.erase(deck.find_last_of('\n') + 1);
        if (k < count) {
            deck.pop_back();
        }
    }
    return deck;
}

// One row of the table. The deck is a function, so it is built only when its case runs, inside
// that case's trace. The message leaves out the "velmorw: " prefix and the final newline, which
// the loop adds.
struct ErrorCase {
    const char* name;
    std::function<std::string()> deck;
    const char* message;
};

// Starts from the defaults of DataSetSpec, so a case differs from the common deck only in what
// change sets. The counts and the coordinate lists are separate members: changing NX alone does
// not alter the number of x values written.
std::string gridDeck(const std::function<void(DataSetSpec&)>& change) {
    DataSetSpec s;
    change(s);
    return deckText(0, {s});
}

std::string pointDeck(const std::function<void(DataSetSpec&)>& change) {
    DataSetSpec s;
    s.points = {{10.0, 0.0, 0.0}};
    change(s);
    return deckText(1, {s});
}

// Each case is a whole run of the program in its own directory. The column ranges follow from the
// field widths: integers take 5 columns and reals 10, so KINT, the seventh integer, is in columns
// 31-35, and dt, the sixth real of its record, is in 51-60.
TEST(SolverErrors, BadInputIsReportedWithItsPlaceAndNothingIsComputed) {
    // Deck lines: 1 mode, 2 title, 3 integers, 4 geometry, 5 aquifer,
    // 6 transport, 7 x list, 8 y list, 9 z list.
    const ErrorCase cases[] = {
        {"empty deck", [] { return std::string(); },
         "vm1.dat line 1, columns 1-80: the deck ends where the mode record is expected"},
        {"deck ends inside the title of the first data set",
         [] {
             return std::string("    0\n"
                                "TITLE\n");
         },
         "vm1.dat line 3, columns 1-75: the deck ends where the integer record of the first data "
         "set is expected"},
        {"record missing before the end of a data set",
         [] { return withoutLastLines(gridDeck([](DataSetSpec&) {}), 1); },
         "vm1.dat line 9, columns 1-80: the deck ends where the z list is expected"},
        {"real field that is not a number",
         [] { return withColumns(gridDeck([](DataSetSpec&) {}), 4, 31, "  1.2.3   "); },
         "vm1.dat line 4, columns 31-40: geometry record: \"  1.2.3   \" is not a real number"},
        {"integer field holding a real",
         [] { return withColumns(gridDeck([](DataSetSpec&) {}), 3, 1, "  3.0"); },
         "vm1.dat line 3, columns 1-5: integer record of the first data set: \"  3.0\" is not an "
         "integer"},
        {"mode that is not an integer",
         [] { return withColumns(gridDeck([](DataSetSpec&) {}), 1, 1, "  0.5"); },
         "vm1.dat line 1, columns 3-5: mode record: \"0.5\" is not an integer"},
        {"KINT below 1", [] { return gridDeck([](DataSetSpec& s) { s.KINT = 0; }); },
         "vm1.dat line 3, columns 31-35: KINT must be at least 1 (read 0)"},
        {"negative count", [] { return gridDeck([](DataSetSpec& s) { s.NY = -2; }); },
         "vm1.dat line 3, columns 6-10: NY must not be negative (read -2)"},
        {"negative rate count", [] { return gridDeck([](DataSetSpec& s) { s.NRATE = -1; }); },
         "vm1.dat line 3, columns 41-45: NRATE must not be negative (read -1)"},
        {"KBEGIN below 1 in a grid run",
         [] { return gridDeck([](DataSetSpec& s) { s.KBEGIN = 0; }); },
         "vm1.dat line 3, columns 21-25: KBEGIN must be at least 1 (read 0)"},
        {"storage beyond the limit",
         [] {
             // 99999 is the largest count a five-column field holds. The product of the three is
             // about 1.0e13, far beyond both the limit of 2^28 values and the range of a 32-bit
             // int. The lists still hold only a few coordinates, so the refusal has to come from
             // the integer record, before they are read.
             return gridDeck([](DataSetSpec& s) {
                 s.NX = s.NY = 99999;
                 s.NZ = 999;
             });
         },
         "vm1.dat line 3, columns 1-70: the counts of this data set need more than 268435456 "
         "stored values (2 GiB); reduce NX, NY, NZ, NMAX or KEND"},
        {"zero porosity", [] { return gridDeck([](DataSetSpec& s) { s.n = 0.0; }); },
         "vm1.dat line 5, columns 1-10: the porosity n must not be zero"},
        {"zero retardation factor",
         [] {
             // Chosen to cancel exactly in binary arithmetic: 1 + 1.0 * -0.5 / 0.5 = 0. The
             // porosity itself is not zero, so the earlier porosity message does not apply, and
             // the place given is the field of Kd.
             return gridDeck([](DataSetSpec& s) {
                 s.rhob = 1.0;
                 s.n = 0.5;
                 s.Kd = -0.5;
             });
         },
         "vm1.dat line 5, columns 61-70: the retardation factor R = 1 + rhob*Kd/n is zero"},
        {"zero time step", [] { return gridDeck([](DataSetSpec& s) { s.dt = 0.0; }); },
         "vm1.dat line 6, columns 51-60: the time step dt must be positive (read 0)"},
        {"negative discharge time of a continuous release",
         [] { return gridDeck([](DataSetSpec& s) { s.td = -5.0; }); },
         "vm1.dat line 6, columns 61-70: the discharge time td must not be negative (read -5)"},
        {"zero width of a bounded width",
         [] { return gridDeck([](DataSetSpec& s) { s.IWIDTH = 1; }); },
         "vm1.dat line 4, columns 11-20: the aquifer width W must not be zero when the width is "
         "bounded"},
        {"zero depth of a bounded depth",
         [] { return gridDeck([](DataSetSpec& s) { s.IDEPTH = 1; }); },
         "vm1.dat line 4, columns 1-10: the aquifer depth H must not be zero when the depth is "
         "bounded"},
        {"zero longitudinal dispersion",
         [] { return gridDeck([](DataSetSpec& s) { s.aL = 0.0; }); },
         "vm1.dat line 5, columns 31-40: the longitudinal dispersion coefficient Dx = aL*u + "
         "Dmn/(n*R) is zero"},
        {"zero lateral dispersion", [] { return gridDeck([](DataSetSpec& s) { s.aT = 0.0; }); },
         "vm1.dat line 5, columns 41-50: the lateral dispersion coefficient Dy = aT*u + Dmn/(n*R) "
         "is zero"},
        {"zero vertical dispersion", [] { return gridDeck([](DataSetSpec& s) { s.aV = 0.0; }); },
         "vm1.dat line 5, columns 51-60: the vertical dispersion coefficient Dz = aV*u + "
         "Dmn/(n*R) is zero"},
        {"zero water density in the thermal case",
         [] {
             // The default CASE is 2, so CASE has to be set to 1 as well for the density of water
             // to be a divisor.
             return gridDeck([](DataSetSpec& s) {
                 s.CASE = 1;
                 s.rhow = 0.0;
             });
         },
         "vm1.dat line 6, columns 31-40: the density of water rhow must not be zero (the result is "
         "divided by it)"},
        {"NGL below 1 in an observation-point run",
         [] { return pointDeck([](DataSetSpec& s) { s.NGL = -3; }); },
         "vm1.dat line 3, columns 71-75: NGL must be between 1 and 10000 (read -3)"},
        {"negative point count",
         [] { return withColumns(pointDeck([](DataSetSpec&) {}), 7, 1, "   -4"); },
         "vm1.dat line 7, columns 1-80: the point count NP must not be negative (read -4)"},
        {"point count beyond the limit",
         [] { return withLine(pointDeck([](DataSetSpec&) {}), 7, "1000001"); },
         "vm1.dat line 7, columns 1-80: the point count NP must be at most 1000000 (read "
         "1000001)"},
        {"observation point with too few values",
         [] { return withoutLastLines(pointDeck([](DataSetSpec&) {}), 1) + "10.0 0.0\n"; },
         "vm1.dat line 9, columns 1-80: the deck ends where the observation point is expected"},
        {"observation point value that is not a number",
         [] { return withoutLastLines(pointDeck([](DataSetSpec&) {}), 1) + "10.0 x 0.0\n"; },
         "vm1.dat line 8, columns 6-6: observation point: \"x\" is not a real number"},
    };
    // The trace names the case in a failure message, and the expectations do not stop the loop, so
    // one run of the test shows every case that fails.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SolverResult r = runSolverOn(c.deck());
        EXPECT_EQ(r.status, 1);
        // Compares the whole of standard error, so a second message or any extra output fails the
        // case too.
        EXPECT_EQ(r.errors, std::string("velmorw: ") + c.message + "\n");
        EXPECT_FALSE(r.concentrations);
    }
}

TEST(SolverErrors, MissingDeck) {
    const SolverResult r = runSolverOn(std::nullopt);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "velmorw: cannot open vm1.dat: No such file or directory\n");
    EXPECT_FALSE(r.concentrations);
}

// velmorw run in its own scratch directory on the deck `prepare` leaves
// there, after the shell commands `limits` (resource limits of the run).
struct LimitedRun {
    // Stays -1 unless the run ended with an ordinary exit, so it cannot be mistaken for the
    // expected status 1.
    int status = -1;
    std::string errors;
    bool listing = false;
};

// Here prepare writes the deck file itself, so a huge deck need not pass through a string as it
// does with runSolverOn. The text of limits is put straight before the program's path and must
// therefore end in "&& " when it is not empty.
LimitedRun runOnDeck(const std::function<void(const std::filesystem::path&)>& prepare,
                     const std::string& limits = "") {
    // The process id keeps test programs running at the same time apart. Calls within one process
    // reuse the name, which works because each call removes the directory before it returns.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorw_limits_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    prepare(dir / "vm1.dat");
    const std::string command =
        "cd '" + dir.string() + "' && " + limits + "'" VELMORW_PATH "' 2> stderr.txt";
    // The command runs in a shell of its own, so a ulimit in it binds the program but not the test
    // process.
    const int raw = std::system(command.c_str());
    std::ifstream in(dir / "stderr.txt");
    LimitedRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    run.listing = std::filesystem::exists(dir / "vm1.out");
    std::filesystem::remove_all(dir);
    return run;
}

TEST(SolverErrors, DeckLargerThanAnyDeckNeedsIsRefusedUnread) {
    // A sparse file: a valid mode record, then zeros up to just past 1 GiB.
    const LimitedRun run = runOnDeck([](const std::filesystem::path& deck) {
        // The stream is a temporary, closed at the end of this statement, so the mode record is in
        // the file before the next line extends it.
        std::ofstream(deck, std::ios::binary) << "    0\n";
        std::filesystem::resize_file(deck, (std::uintmax_t{1} << 30) + 1);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "velmorw: vm1.dat is larger than 1073741824 bytes (1 GiB), more than any "
                          "deck needs\n");
    EXPECT_FALSE(run.listing);
}

TEST(SolverErrors, DeckOfManyLinesTakesLittleMoreThanItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    // 20 million blank records in 20 MB, read within 300 MB of address space
    // (a list of the records apart took over 600 MB). The first blank title
    // is followed by a blank integer record, whose KINT of 0 is refused.
    const LimitedRun run = runOnDeck(
        [](const std::filesystem::path& deck) {
            // Blank fields read as 0. KBEGIN is 0 as well, but the message expected below is the
            // one for KINT, so this test also fixes which check comes first.
            std::ofstream(deck, std::ios::binary) << "    0\n" << std::string(20000000, '\n');
        },
        "ulimit -v 300000 && ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "velmorw: vm1.dat line 3, columns 31-35: KINT must be at least 1 (read 0)\n");
}

// The title is echoed to the listing before the zero porosity stops the run, so the echo is there
// but the heading of the results is not.
TEST(SolverErrors, ListingKeepsTheEchoOfTheDataSetThatCouldNotBeComputed) {
    DataSetSpec s;
    s.title = "BAD POROSITY";
    s.n = 0.0;
    const SolverResult r = runSolverOn(deckText(0, {s}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.listing.find("     BAD POROSITY"), std::string::npos);
    EXPECT_EQ(r.listing.find("COMPUTATIONAL RESULTS"), std::string::npos);
}

TEST(SolverErrors, LaterBadDataSetLeavesTheEarlierResults) {
    DataSetSpec good;
    good.title = "GOOD";
    DataSetSpec bad;
    bad.title = "BAD";
    bad.dt = 0.0;
    const SolverResult both = runSolverOn(deckText(0, {good, bad}));
    const SolverResult alone = runSolverOn(deckText(0, {good}));
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(
        both.errors,
        "velmorw: vm1.dat line 14, columns 51-60: the time step dt must be positive (read 0)\n");
    // The first data set's listing and results stay as they were.
    EXPECT_TRUE(both.listing.starts_with(alone.listing));
    EXPECT_EQ(both.concentrations, alone.concentrations);
}

// Every count of the second set that is changed here is larger than the first set's, so storage
// sized for the first would be too small. The twelve x values also spread over two records of at
// most eight.
TEST(SolverErrors, LaterDataSetLargerThanTheFirstIsComputed) {
    DataSetSpec small;
    small.NX = 1;
    small.x = {10.0};
    DataSetSpec large;
    large.NX = 12;
    large.NY = 4;
    large.NZ = 2;
    large.KEND = 9;
    large.x.assign(12, 0.0);
    for (int i = 0; i < 12; ++i) {
        large.x[static_cast<std::size_t>(i)] = 5.0 * i;
    }
    large.y = {-2.0, 0.0, 2.0, 4.0};
    large.z = {0.0, 1.0};
    const SolverResult both = runSolverOn(deckText(0, {small, large}));
    const SolverResult alone = runSolverOn(deckText(0, {large}));
    ASSERT_EQ(both.status, 0) << both.errors;
    // The results must equal those of the large set alone, so vm1.con is expected to hold only the
    // last data set computed. The listing collects all sets, hence the comparison with its end
    // only.
    EXPECT_EQ(both.concentrations, alone.concentrations);
    EXPECT_TRUE(both.listing.ends_with(alone.listing));
}

// The deck is valid, so the thread count is the only reason to refuse the run, and it must be
// refused before results are written.
TEST(SolverErrors, UnusableThreadCount) {
    const SolverResult r = runSolverOn(deckText(0, {DataSetSpec{}}), {{"VELMORW_THREADS", "two"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors,
              "velmorw: VELMORW_THREADS must be a whole number from 1 to 1024, not \"two\"\n");
    EXPECT_FALSE(r.concentrations);
}

} // namespace
} // namespace velmor::testing
