// The real wysk program run end to end in a scratch directory: reports and
// grids of both models, the real solver, measured points from CSV files,
// usage errors, a project saved and opened again, the notice for a bounded
// aquifer and the listing of the fields.

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "frontend/app/batch_options.h"
#include "frontend/model/deck_writer.h"
#include "frontend/model/domenico_robins.h"
#include "frontend/model/field_table.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/measured.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_state.h"
#include "frontend/model/report.h"
#include "frontend/model/solver_process_posix.h"
#include "frontend/model/status_assertions.h"
#include "frontend/model/text_file.h"
#include "frontend/plot/metafile_bytes.h"

namespace wysk {
namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. The member order matters, because wysk() fills it with
// an unnamed brace list: status, then errors, then output.
struct Outcome {
    // Stays -1 when the shell did not end normally, a value no test expects, so a run that was cut
    // off cannot pass for an exit status of 0, 1 or 2.
    int status = -1;
    std::string errors;
    std::string output;
};

// Gives each test a scratch directory of its own, so files with fixed names, such as vm1.dat or
// stderr.txt, cannot be left over from another test. Within one test the directory is shared by
// all its runs, and a later run overwrites what an earlier one captured.
class BatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and its
        // text is the real directory name only after the call has succeeded.
        std::string pattern = (fs::temp_directory_path() / "wysk-batch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Gives the full path for the test's own access. The arguments handed to wysk are mostly bare
    // names instead, which resolve to the same files because the command first changes into the
    // directory.
    std::string file(const std::string& name) const { return directory_ + "/" + name; }

    // A missing file reads as empty, which no expected content matches.
    std::string read(const std::string& name) const {
        const Result<std::string> text = readTextFile(file(name));
        return text ? *text : std::string();
    }

    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the bytes as given, which the metafile needs. The stream is a
        // temporary, so it is flushed and closed at the end of this statement and the next run
        // sees the whole text.
        std::ofstream(file(name), std::ios::binary) << text;
    }

    // Runs wysk with args in the scratch directory, standard output and
    // standard error captured.
    Outcome wysk(const std::vector<std::string>& args) const {
        // The line built is cd 'dir' && 'wysk' 'arg' ... >'dir/stdout.txt' 2>'dir/stderr.txt'. The
        // && keeps wysk from running in the wrong place if the change of directory fails, and the
        // redirections belong to wysk alone.
        std::string command = "cd ";
        command += quoted(directory_);
        command += " && ";
        command += quoted(WYSK_PATH);
        for (const std::string& arg : args) {
            command += ' ';
            command += quoted(arg);
        }
        command += " >";
        command += quoted(file("stdout.txt"));
        command += " 2>";
        command += quoted(file("stderr.txt"));
        // system returns a wait status, not an exit code, so it has to be taken apart with the
        // macros. A wysk ended by a signal may still appear as a normal exit of the shell with a
        // code above 128, which is why failure tests compare with exactly 1 or 2 and not just with
        // nonzero.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("stderr.txt"), read("stdout.txt")};
    }

private:
    // Wraps text in single quotes so the shell passes it on unchanged, semicolons and spaces
    // included. An empty text becomes '' and still arrives as an argument, which the empty
    // --levels case relies on.
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (const char c : text) {
            if (c == '\'') {
                // A single quote cannot be escaped inside single quotes, so the quoting is closed,
                // an escaped quote added and the quoting opened again: it's becomes 'it'\''s'.
                out += "'\\''";
            } else {
                out += c;
            }
        }
        return out + "'";
    }

    std::string directory_;
};

// The expected files are computed in this process from a default ProjectState with the same model
// and formatting functions, then compared byte for byte. This checks that the command line adds
// and loses nothing; it does not check the numbers of the model itself.
TEST_F(BatchRun, DomenicoRobinsReportAndGridOfTheStartUpProject) {
    const Outcome run =
        wysk({"--batch", "--model", "domenico", "--report", "test.rep", "--grid", "test.grd"});
    // A failed run stops the test here and prints the program's own messages, instead of going on
    // to a long mismatch between an expected report and an empty one.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ProjectState expected;
    runDomenicoRobinsModel(expected);
    EXPECT_EQ(read("test.rep"), withTextLineEnds(formatReport(expected)));
    EXPECT_EQ(read("test.grd"), withTextLineEnds(formatSurferGrid(expected)));
}

TEST_F(BatchRun, MeasuredComparisonOfTheStartUpWells) {
    const Outcome run = wysk({"--batch", "--model", "domenico", "--measured", "--report", "m.rep"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // A comparison with the example wells is still made, but said to be one.
    EXPECT_EQ(run.errors, "wysk: the measured points are the start-up example wells; give your "
                          "wells with --points FILE.csv\n");
    ProjectState expected;
    runDomenicoRobinsModel(expected);
    PosixSolverProcess unused; // Domenico-Robins is evaluated in process
    // The comparison comes after the model run, in the order of the options above, so that the
    // expected state goes through the same steps as the program's.
    ASSERT_TRUE(succeeded(compareWithMeasured(expected, unused, {})));
    EXPECT_EQ(read("m.rep"), withTextLineEnds(formatReport(expected)));
}

TEST_F(BatchRun, VelmorGridRunWithTheRealSolver) {
    const Outcome run = wysk({"--batch", "--model", "velmor", "--grid", "v.grd", "--report",
                              "v.rep", "--save", "v.wtf"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ProjectState s;
    // The deck depends on the time steps, so they are derived first from the start-up simulation
    // time and step. The deck formatted from them must equal the vm1.dat the run left in its
    // working directory.
    const Result<TimeSteps> steps = computeTimeSteps(s.simulationTime, s.timeStep);
    ASSERT_TRUE(succeeded(steps));
    const Result<std::string> deck = formatDeck(s, SolverRunKind::Grid, *steps);
    ASSERT_TRUE(succeeded(deck));
    EXPECT_EQ(read("vm1.dat"), withTextLineEnds(*deck));
    EXPECT_TRUE(fs::exists(file("vm1.out")));
    const std::string report = read("v.rep");
    EXPECT_NE(report.find("Solution type:  VELMOR Solution\r\n"), std::string::npos);

    // The grid file holds what the solver computed: the node values of vm1.con.
    ProjectState loaded;
    // Loading the saved project shows that the solver's result reached the project state: the kind
    // of solution is set, and a maximum above zero means the grid is not just zeros.
    ASSERT_TRUE(succeeded(loadProject(loaded, file("v.wtf"))));
    EXPECT_EQ(loaded.solutionKind, kVelmor);
    EXPECT_GT(loaded.cMax, 0.0f);
    const std::string grid = read("v.grd");
    // The 32 characters are the DSAA line with its line end (6), two counts of 12 columns (24) and
    // another line end (2).
    EXPECT_EQ(grid.substr(0, 32), "DSAA\r\n          41          41\r\n");
}

// With --measured the solver is run at the wells, so the vm1.dat left at the end is that of the
// point run. It starts with 1 and carries the two wells of the CSV file, not the start-up ones.
TEST_F(BatchRun, VelmorPointRunAfterAVelmorGrid) {
    write("wells.csv", "x,y,z,c\n75,0,0,100\n375,-2.5,0,50\n");
    const Outcome run = wysk({"--batch", "--points", "wells.csv", "--model", "velmor", "--measured",
                              "--report", "p.rep"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string deck = read("vm1.dat");
    EXPECT_EQ(deck.substr(0, 7), "    1\r\n");
    // The number of points stands on a line of its own, followed by the first well. The text
    // compared includes the line end before the count, so a 2 at the end of some longer number
    // cannot match.
    EXPECT_NE(deck.find("\r\n    2\r\n7.50000e+001 0.00000e+000 0.00000e+000\r\n"),
              std::string::npos)
        << deck;
    const std::string report = read("p.rep");
    // The report repeats x, y, z and the measured concentration of each CSV line in columns of 13
    // characters with three decimals.
    EXPECT_NE(report.find("       75.000        0.000        0.000      100.000"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("      375.000       -2.500        0.000       50.000"),
              std::string::npos)
        << report;
}

TEST_F(BatchRun, MalformedPointsLineIsReportedAndNothingIsWritten) {
    write("wells.csv", "x,y,z,c\n75,0,0,100\n150;0;0;50\n");
    const Outcome run = wysk({"--batch", "--points", "wells.csv", "--save", "out.wtf"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("wells.csv line 3: expected 4 values"), std::string::npos)
        << run.errors;
    // The --save is valid in itself, so the missing file shows that the job ended at the points
    // file.
    EXPECT_FALSE(fs::exists(file("out.wtf")));
}

// A bad --set ends with status 2, as other usage errors do, while a job that fails on its files
// ends with 1. The cases are an unknown name, a text that is no integer, and an integer below the
// permitted range.
TEST_F(BatchRun, SetErrorsAreUsageErrors) {
    struct Case {
        const char* setting;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{"porosityy=0.2", "unknown field porosityy"},
                                           {"nx=abc", "nx must be an integer"},
                                           {"nx=5", "nx must lie in 10..100"}}) {
        const Outcome run = wysk({"--batch", "--set", c.setting, "--report", "r.rep"});
        EXPECT_EQ(run.status, 2) << c.setting;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(file("r.rep")));
    }
}

TEST_F(BatchRun, UsageErrorsNameTheOptionAndShowTheUsage) {
    const Outcome unknown = wysk({"--batch", "--model", "modflow"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.errors.find("--model must be domenico or velmor"), std::string::npos);
    EXPECT_NE(unknown.errors.find("usage: wysk --batch"), std::string::npos);
}

TEST_F(BatchRun, SavedProjectOpensAgain) {
    const Outcome save =
        wysk({"--batch", "--set", "drC0=5000", "--model", "domenico", "--save", "a.wtf"});
    ASSERT_EQ(save.status, 0) << save.errors;
    // The second run has no --model, so its report and its b.wtf can only come from what a.wtf
    // holds.
    const Outcome open = wysk({"--batch", "a.wtf", "--report", "a.rep", "--save", "b.wtf"});
    ASSERT_EQ(open.status, 0) << open.errors;

    ProjectState expected;
    // The expected state is loaded from a.wtf, not computed again, so the report check compares
    // the program's reading of the file with this process's reading of it.
    ASSERT_TRUE(succeeded(loadProject(expected, file("a.wtf"))));
    EXPECT_EQ(expected.drC0, 5000.0f);
    EXPECT_EQ(expected.modified, 1);
    EXPECT_EQ(read("a.rep"), withTextLineEnds(formatReport(expected)));
    ProjectState again;
    ASSERT_TRUE(succeeded(loadProject(again, file("b.wtf"))));
    // The grid has passed through two saves and two loads by now and must still be equal value for
    // value.
    EXPECT_EQ(again.gridC, expected.gridC);
    EXPECT_EQ(again.fileOpened, 1);
}

TEST_F(BatchRun, PictureExportWithoutADisplay) {
    const Outcome run =
        wysk({"--batch", "--model", "domenico", "--export", "plume.png", "--size", "400x300"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string png = read("plume.png");
    // A PNG starts with 8 signature bytes, then the length and type of the first chunk at 4 bytes
    // each, then width and height at 4 bytes each. That makes 24 bytes, with the size at offset
    // 16.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The IHDR record holds the width and height, big-endian.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x90\0\0\x01\x2c", 8));
}

// The size of a PNG from its IHDR record.
Size pngSize(const std::string& png) {
    const auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast to unsigned char is needed where char is signed: 0x90 would become -112 and
            // set all the upper bits. With it, the bytes 00 00 01 90 give 1 << 8 | 0x90 = 400.
            v = v << 8 | static_cast<unsigned char>(png[at + i]);
        }
        return v;
    };
    // Data shorter than 24 bytes, such as the empty text of a missing file, gives a default Size
    // instead of a read past its end.
    return png.size() >= 24 ? Size{be32(16), be32(20)} : Size{};
}

TEST_F(BatchRun, PagesAndScalesOfTheExportedPicture) {
    struct Case {
        std::vector<std::string> options;
        Size picture;
    };
    // The expected sizes match 100 pixels to the inch with fractions dropped: A4 is 210 x 297 mm,
    // so 210 / 25.4 * 100 = 826.8 gives 826 and 297 mm gives 1169. A3 in landscape has 420 mm as
    // its width, which gives 1653. In the last case --size decides instead of the page: 400 * 1.5
    // = 600 and 300 * 1.5 = 450.
    const std::vector<Case> cases = {
        {{}, {850, 1100}},
        {{"--scale", "2"}, {1700, 2200}},
        {{"--page", "a4"}, {826, 1169}},
        {{"--page", "a3,landscape"}, {1653, 1169}},
        // --size is the client area on the page, drawn larger by --scale.
        {{"--page", "a4,landscape", "--size", "400x300", "--scale", "1.5"}, {600, 450}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--batch", "--model", "domenico", "--export", "map.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome run = wysk(args);
        // Every case writes the same map.png, so a failed run must stop the loop, or the picture
        // of the case before would be measured.
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(pngSize(read("map.png")), c.picture) << c.picture.width;
    }
}

TEST_F(BatchRun, MetafileExportIsDescribedSave) {
    const Outcome run = wysk({"--batch", "--model", "domenico", "--export", "map.emf"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string emf = read("map.emf");
    // 108 bytes is the length of the enhanced metafile header with both of its extensions. The
    // signature checked next lies at offset 40 within it.
    ASSERT_GE(emf.size(), 108u);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    // The description is stored as UTF-16 with the low byte first: application name, a zero
    // character, the title, then two zero characters. Half of the bytes are zero, so the length of
    // 24 has to be given or the string would end after the K.
    EXPECT_NE(emf.find(std::string("K\0E\0S\0T\0O\0\0\0s\0a\0v\0e\0\0\0\0\0", 24)),
              std::string::npos);
}

TEST_F(BatchRun, FailedExportEndsTheJobAndKeepsTheOlderFile) {
    write("older.png", "older picture");
    // An ordinary file used as a directory makes creation fail for every user, including root,
    // which a directory without write permission would not.
    write("plain", "a file, not a directory");
    for (const char* path : {"plain/map.png", "plain/map.emf"}) {
        const Outcome run = wysk({"--batch", "--model", "domenico", "--export", path});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_NE(run.errors.find("Not able to create file.\n"), std::string::npos) << run.errors;
    }
    // A picture too large to draw is not written over the older one.
    const Outcome tooLarge = wysk({"--batch", "--model", "domenico", "--export", "older.png",
                                   "--size", "2000000000x2000000000"});
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.errors.find("Not able to create file.\n"), std::string::npos);
    EXPECT_TRUE(read("older.png") == "older picture");
}

TEST_F(BatchRun, MapFilesOfTheGridAndItsContours) {
    const Outcome run =
        wysk({"--batch", "--model", "domenico", "--grid", "plume.grd", "--geotiff", "plume.tif",
              "--contours", "plume.geojson", "--origin", "500000,4200000", "--crs", "EPSG:32633"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // II marks a TIFF with the low byte first, and the 42 after it ('*' and a zero byte) is the
    // TIFF version number. The explicit length keeps that zero byte in the comparison.
    EXPECT_EQ(read("plume.tif").substr(0, 4), std::string("II*\0", 4));
    const std::string layers = read("plume.geojson");
    EXPECT_NE(layers.find("\"type\": \"FeatureCollection\""), std::string::npos);
    // The double colon is the form of a CRS in a URN, where the place for the version is left
    // empty. The option itself was given with a single colon.
    EXPECT_NE(layers.find("EPSG::32633"), std::string::npos);
    EXPECT_NE(layers.find("\"LineString\""), std::string::npos);
    EXPECT_NE(layers.find("\"Polygon\""), std::string::npos);

    // Without a model run there is no grid: the message names the file and
    // the job fails without writing it.
    const Outcome none = wysk({"--batch", "--geotiff", "none.tif"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.errors.find("none.tif: there is no concentration grid yet"), std::string::npos)
        << none.errors;
    EXPECT_TRUE(read("none.tif").empty());

    // A file that cannot be written is named, with exit status 1.
    const Outcome unwritable =
        wysk({"--batch", "--model", "domenico", "--contours", "missing/plume.gpkg"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.errors.find("missing/plume.gpkg"), std::string::npos) << unwritable.errors;

    // An unknown CRS is a usage error, found before any model run.
    const Outcome crs =
        wysk({"--batch", "--model", "domenico", "--geotiff", "p.tif", "--crs", "EPSG:99999"});
    EXPECT_EQ(crs.status, 2);
    EXPECT_NE(crs.errors.find("EPSG:99999"), std::string::npos) << crs.errors;
}

TEST_F(BatchRun, AllZeroFieldIsReportedWhenExported) {
    // A source of strength 0 gives a field of zeros: the picture is still
    // written, and the view's message is printed instead of shown in a box.
    const Outcome zero = wysk({"--batch", "--set", "drC0=0", "--model", "domenico", "--display",
                               "contour", "--export", "zero.png"});
    ASSERT_EQ(zero.status, 0) << zero.errors;
    EXPECT_NE(zero.errors.find("Nothing to plot. All values are zero!"), std::string::npos);
    EXPECT_FALSE(read("zero.png").empty());

    // The same display and export with the start-up source must not print the message, so the
    // check above does not pass on a text that every run prints.
    const Outcome plume =
        wysk({"--batch", "--model", "domenico", "--display", "contour", "--export", "plume.png"});
    ASSERT_EQ(plume.status, 0) << plume.errors;
    EXPECT_EQ(plume.errors.find("Nothing to plot"), std::string::npos);
}

TEST_F(BatchRun, SolverPathsOfAProjectFileAreNeverUsed) {
    // A project whose stored paths name another program and another place.
    fs::create_directory(file("elsewhere"));
    write("elsewhere/velmorw", "#!/bin/sh\ntouch started-by-project\n");
    // The script must be executable. Without this it could not start at all, and the absence of
    // its file would prove nothing.
    fs::permissions(file("elsewhere/velmorw"), fs::perms::owner_all);
    ProjectState stored;
    stored.startDirectory = file("elsewhere");
    stored.solverPath = file("elsewhere/velmorw");
    stored.deckPath = file("elsewhere/vm1.dat");
    stored.concentrationPath = file("elsewhere/vm1.con");
    ASSERT_TRUE(succeeded(saveProject(stored, file("foreign.wtf"))));

    const Outcome run = wysk({"--batch", "foreign.wtf", "--model", "velmor", "--save", "b.wtf"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(fs::exists(file("started-by-project")));
    EXPECT_FALSE(fs::exists(file("elsewhere/started-by-project")));
    EXPECT_FALSE(fs::exists(file("elsewhere/vm1.dat")));
    // The deck and the result in the run's own directory show that the model did run with the real
    // solver, so the checks above are not met by a run that did nothing.
    EXPECT_TRUE(fs::exists(file("vm1.dat")));
    EXPECT_TRUE(fs::exists(file("vm1.con")));
}

TEST_F(BatchRun, UnreadableProjectIsRefused) {
    write("broken.wtf", "@B");
    const Outcome run = wysk({"--batch", "broken.wtf", "--report", "r.rep"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Not able to open file."), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(file("r.rep")));
}

// A source or grid outside a bounded aquifer is told on standard error,
// once, and the job still runs the model and succeeds; one inside, or a
// Domenico-Robins run, is told nothing.
TEST_F(BatchRun, SetWarnsWhereTheSourceLeavesABoundedAquiferAndGoesOn) {
    const std::string sourceLine =
        "wysk: The source reaches from y = -12.5 to 12.5, outside the aquifer's width 0..100: "
        "the part outside folds back into the strip, and nodes outside it show the strip's "
        "periodic continuation.\n";
    // yMin=0 keeps the lower edge of the grid inside the strip, so the notice about the source is
    // the only one expected. The comparison is with the whole of standard error, so a second
    // notice or a repeated one fails.
    const Outcome outside = wysk({"--batch", "--set", "widthFinite=1", "--set", "aquiferWidth=100",
                                  "--set", "yMin=0", "--model", "velmor", "--report", "o.rep"});
    ASSERT_EQ(outside.status, 0) << outside.errors;
    EXPECT_EQ(outside.errors, sourceLine);
    const std::string report = read("o.rep");
    EXPECT_NE(report.find("Aquifer width:    100.000\r\nThe aquifer lies between y = 0 and y = "
                          "100.\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Solution type:  VELMOR Solution"), std::string::npos);

    // Moving the start of the source from -12.5 to 0 is the only change to the fields from the run
    // above, and it is enough to silence the notice.
    const Outcome inside =
        wysk({"--batch", "--set", "widthFinite=1", "--set", "aquiferWidth=100", "--set",
              "sourceYBegin=0", "--set", "yMin=0", "--report", "i.rep"});
    ASSERT_EQ(inside.status, 0) << inside.errors;
    EXPECT_EQ(inside.errors, "");

    // Domenico-Robins knows no walls: nothing to tell.
    const Outcome domenico = wysk(
        {"--batch", "--set", "widthFinite=1", "--set", "aquiferWidth=100", "--model", "domenico"});
    ASSERT_EQ(domenico.status, 0) << domenico.errors;
    EXPECT_EQ(domenico.errors, "");
}

// A listing read back as a user would: a line per field, by its name.
std::map<std::string, std::string> listedFields(const std::string& listing) {
    std::istringstream lines(listing);
    std::string line;
    std::map<std::string, std::string> rows;
    while (std::getline(lines, line)) {
        // The key is the text before the first space, or the whole line if it has none. If two
        // lines start with the same word, the later one replaces the earlier.
        rows[line.substr(0, line.find(' '))] = line;
    }
    return rows;
}

TEST_F(BatchRun, FieldsListsEverySettableFieldOnStandardOutput) {
    // --fields must give the same listing with and without --batch before it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fields"}, std::vector<std::string>{"--batch", "--fields"}}) {
        const Outcome run = wysk(args);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.output, fieldListing());
    }
    const Outcome all = wysk({"--fields", "--all"});
    ASSERT_EQ(all.status, 0) << all.errors;
    EXPECT_EQ(all.output, fieldListing(true));
    // Without --all the internal fields are left out; each listed field
    // shows its start-up value and the mark of the model that reads it.
    const ProjectState startUp;
    const std::string listing = wysk({"--fields"}).output;
    const auto shown = listedFields(listing);
    const auto everything = listedFields(all.output);
    std::size_t hidden = 0;
    for (const FieldInfo& field : allFields()) {
        const std::string name(field.name);
        ASSERT_EQ(everything.count(name), 1u) << name << " is missing from --fields --all";
        // The count must be exactly 0 or 1, so this catches both an internal field that slips into
        // the short listing and a settable one that is missing from it.
        ASSERT_EQ(shown.count(name), field.internal ? 0u : 1u) << name;
        hidden += field.internal ? 1 : 0;
        const std::string& row = everything.at(name);
        // The spaces around the mark make it match as a column of its own and not as a part of a
        // longer word in the row.
        const std::string mark = "  " + std::string(modelMark(field.model)) + " ";
        EXPECT_NE(row.find(fieldValueText(startUp, field)), std::string::npos) << row;
        EXPECT_NE(row.find(mark), std::string::npos) << name << ": " << row;
    }
    // Makes sure that at least one field is internal; otherwise the loop would never have checked
    // that such fields are left out.
    EXPECT_GT(hidden, 0u);
    EXPECT_EQ(shown.count("labelWork3"), 0u);
    EXPECT_NE(shown.at("drVelocity").find("  Domenico-Robins "), std::string::npos);
    EXPECT_NE(shown.at("hydraulicConductivity").find("  VELMOR "), std::string::npos);
    EXPECT_NE(listing.find("heatExchangeCoefficient: Heat: he = U/(ρw·cw) in m/d"),
              std::string::npos);
}

TEST_F(BatchRun, MeasuredOnWellsOfTheUsersOwnBringsNoNotice) {
    // The start-up wells with the first one moved, and the wells of a CSV file.
    std::string moved = fieldValueText(ProjectState(), *findField("measuredX"));
    moved.replace(0, moved.find(','), "80");
    write("wells.csv", "x,y,z,concentration\n10,0,0,5\n20,1,0,3\n");
    for (const std::vector<std::string>& wells :
         {std::vector<std::string>{"--set", "measuredX=" + moved},
          std::vector<std::string>{"--points", "wells.csv"}}) {
        std::vector<std::string> args = {"--batch", "--model", "domenico", "--measured"};
        args.insert(args.end(), wells.begin(), wells.end());
        const Outcome run = wysk(args);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "") << wells.front();
    }
}

TEST_F(BatchRun, LevelsReplaceTheLevelsTheModelRunLaysOut) {
    // The levels of the project a Domenico-Robins run saves, with the
    // levels args after the run.
    const auto levelsAfterRun = [this](const std::vector<std::string>& levels) {
        std::vector<std::string> args = {"--batch", "--set", "drC0=5000", "--model", "domenico"};
        args.insert(args.end(), levels.begin(), levels.end());
        args.insert(args.end(), {"--save", "l.wtf"});
        const Outcome run = wysk(args);
        EXPECT_EQ(run.status, 0) << run.errors;
        ProjectState saved;
        EXPECT_TRUE(loadProject(saved, file("l.wtf")).ok());
        return saved;
    };
    const ProjectState own = levelsAfterRun({"--levels", "0.5,10,100"});
    EXPECT_EQ(own.contourCount, 3);
    EXPECT_EQ(fieldValueText(own, *findField("contourValues")), "0.5,10,100");
    // A --set before the run is replaced by the run's equal steps; --levels is not.
    const ProjectState replaced =
        levelsAfterRun({"--set", "contourCount=2", "--set", "contourValues=1,2"});
    EXPECT_NE(fieldValueText(replaced, *findField("contourValues")), "1,2");

    const ProjectState logarithmic = levelsAfterRun({"--levels", "log"});
    ASSERT_GE(logarithmic.contourCount, 1);
    ASSERT_LE(logarithmic.contourCount, 20);
    // Starting at 0 makes the first comparison in the loop demand a positive level, and the later
    // ones demand rising levels without duplicates.
    double previous = 0;
    for (int k = 0; k < logarithmic.contourCount; ++k) {
        const double level = logarithmic.contourValues[static_cast<std::size_t>(k)];
        const double exponent = std::log10(level);
        // The logarithm of a stored level need not come out as an exact integer, hence the small
        // tolerance around the nearest one.
        EXPECT_NEAR(exponent, std::round(exponent), 1e-5) << level << " is a power of ten";
        EXPECT_GT(level, previous);
        EXPECT_GE(level, logarithmic.cMin);
        EXPECT_LE(level, logarithmic.cMax);
        previous = level;
    }
    // With a cMax of 4000, for example, the last level must be 1000, since 10 * 1000 lies above
    // cMax; stopping at 100 would fail because 1000 could still be drawn.
    EXPECT_GT(previous * 10, logarithmic.cMax) << "the highest power of ten below cMax is drawn";

    // The cases are a value that is no number, levels that fall instead of rise, an empty list and
    // a misspelled log. All are refused as usage errors with the same message.
    for (const std::string bad : {"1,abc", "10,1", "", "lg"}) {
        const Outcome refused = wysk({"--batch", "--model", "domenico", "--levels", bad});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.errors.find("wysk: --levels takes V1,V2,... or log"), std::string::npos)
            << refused.errors;
        EXPECT_NE(refused.errors.find("usage: wysk --batch"), std::string::npos);
    }
}

TEST_F(BatchRun, HelpNamesTheSolversUnits) {
    const Outcome help = wysk({"--help"});
    ASSERT_EQ(help.status, 0);
    // The spaces and the comma are part of the search, so that a lone m or d has to stand as a
    // unit and is not found inside a word.
    for (const char* unit : {" m,", " d ", "kg/d", "mg/L = ppm"}) {
        EXPECT_NE(help.output.find(unit), std::string::npos) << unit;
    }
}

// ---- Backdrops under the exported map ----

// A 2 x 2 bitmap of one colour, as a drawing program saves it.
void writeBitmap(const std::string& path, Qt::GlobalColor color) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

TEST_F(BatchRun, BackdropsAppearInEveryExportFormat) {
    writeBitmap(file("site.bmp"), Qt::green);
    // Metafile colours have blue in the highest of their three bytes, so 0xff0000 is blue here.
    // The same colour is 0x0000ff in the pixel check and #0000ff in the SVG check below.
    const std::vector<unsigned char> emf = testing::metafileBytes(10, 10, {0, 0, 10, 10, 0xff0000});
    // Built from iterators because the metafile contains zero bytes, at which a plain C string
    // would end.
    write("site.emf", std::string(emf.begin(), emf.end()));
    // A diagonal across the map window.
    write("plan.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n-50\n 11\n750\n"
                      " 21\n50\n  0\nENDSEC\n  0\nEOF\n");
    // The bitmap covers x 0..375 and the metafile x 375..750, both over y -50..50, so that
    // together they fill the map window without overlapping. The drawing is named without its
    // ending, although the file on disk is plan.dxf.
    const std::vector<std::string> backdrops = {
        "--backdrop-bmp", "site.bmp",          "--bitmap-extent", "0,375,-50,50", "--backdrop-emf",
        "site.emf",       "--metafile-extent", "375,750,-50,50",  "--dxf",        "plan"};
    for (const char* name : {"map.png", "map.bmp", "map.svg", "map.pdf"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> args = {"--batch", "--model",  "domenico", "--display",
                                         "contour", "--export", name};
        args.insert(args.end(), backdrops.begin(), backdrops.end());
        const Outcome run = wysk(args);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors.find("wysk"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("Cannot"), std::string::npos) << run.errors;
        const std::string bytes = read(name);
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".png" || ext == ".bmp") {
            const QImage image =
                QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            ASSERT_FALSE(image.isNull());
            // The start-up frame is 141..709 x 361..739: the bitmap's green on
            // the left half, the metafile's blue on the right, the DXF line
            // through the middle.
            EXPECT_EQ(image.pixel(200, 380) & 0xffffffu, 0x00ff00u);
            EXPECT_EQ(image.pixel(650, 380) & 0xffffffu, 0x0000ffu);
            // The middle of the frame is (141 + 709) / 2 = 425 and (361 + 739) / 2 = 550. That is
            // the point x = 375, y = 0 of the map, where the diagonal from (0, -50) to (750, 50)
            // passes.
            EXPECT_EQ(image.pixel(425, 550) & 0xffffffu, 0x000000u);
        } else if (ext == ".svg") {
            // The bitmap is embedded as an image, while the metafile's blue must appear as a
            // colour value in the SVG text.
            EXPECT_NE(bytes.find("<image"), std::string::npos);
            EXPECT_NE(bytes.find("#0000ff"), std::string::npos);
        } else {
            EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos);
        }
    }
}

// A backdrop asked for by option is part of the job, so failing to read it ends the run with
// status 1 and no map is written. The cases cover files that are absent and files that exist but
// hold something else.
TEST_F(BatchRun, ABackdropNamedOnTheCommandLineMustBeReadable) {
    write("notes.txt", "not a picture");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--backdrop-bmp", "notes.txt"}, "Couldn't load DIB"},
        {{"--backdrop-bmp", "absent.bmp"}, "Not able to open file."},
        {{"--backdrop-emf", "notes.txt"}, "notes.txt cannot be read as an enhanced metafile"},
        {{"--dxf", "absent"}, "Cannot open input file! absent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--batch", "--model", "domenico", "--export", "map.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = wysk(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(read("map.png").empty());
    }
}

// Here the name of the drawing comes from a field of the project and not from --dxf. In that case
// a missing file costs only a message, and the export still succeeds.
TEST_F(BatchRun, AProjectsMissingDxfIsToldOnceAndTheMapDrawnWithoutIt) {
    const Outcome run = wysk(
        {"--batch", "--set", "dxfFileName=gone.dxf", "--model", "domenico", "--export", "map.png"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string told = "Cannot open input file! gone.dxf\n";
    const auto at = run.errors.find(told);
    ASSERT_NE(at, std::string::npos) << run.errors;
    // Searching again from one character past the first find detects a second copy of the message
    // anywhere later in the output.
    EXPECT_EQ(run.errors.find(told, at + 1), std::string::npos) << "told twice";
    EXPECT_FALSE(read("map.png").empty());
}

} // namespace
} // namespace wysk

namespace wysk {
namespace {

// Named wells with samples over time: curves, the first exceedance in the
// report and the series CSV, with the Domenico-Robins solution.
TEST_F(BatchRun, ConcentrationOverTimeAtNamedWells) {
    // MW-1 has two samples at one place but is a single well, so it must appear once in the series
    // below, with the output times and not the times of its samples.
    write("wells.csv", "well,x,y,z,c,t\n"
                       "MW-1,75,0,0,9000,1000\n"
                       "MW-1,75,0,0,9900,3000\n"
                       "MW-2,600,0,0,30,5475\n");
    // A run without --times and --limit provides the plain report that the longer one must begin
    // with.
    const Outcome plain =
        wysk({"--batch", "--points", "wells.csv", "--model", "domenico", "--report", "plain.rep"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    // The times are given as first:last:count. Four times from 0 to 5475 are 5475 / 3 = 1825
    // apart, which gives 0, 1825, 3650 and 5475.
    const Outcome run = wysk({"--batch", "--points", "wells.csv", "--model", "domenico", "--times",
                              "0:5475:4", "--limit", "500", "--series", "s.csv", "--report",
                              "s.rep", "--display", "series", "--export", "s.png"});
    ASSERT_EQ(run.status, 0) << run.errors;

    ProjectState expected;
    std::string csv = "well,x,y,z,time,concentration\n";
    for (const auto& [name, x] : {std::pair{"MW-1", 75.0f}, std::pair{"MW-2", 600.0f}}) {
        for (const float t : {0.0f, 1825.0f, 3650.0f, 5475.0f}) {
            // At time 0 the expected concentration is 0 and the solution is not evaluated. The
            // values stay float throughout, so that shortestText gives the same digits as the
            // program writes.
            const float c = t > 0.0f ? drConcentrationAt(expected, x, 0.0f, 0.0f, t) : 0.0f;
            csv += std::string(name) + "," + shortestText(x) + ",0,0," + shortestText(t) + "," +
                   shortestText(c) + "\n";
        }
    }
    EXPECT_EQ(read("s.csv"), csv);

    // The report is the one without a limit, and the wells after it.
    const std::string report = read("s.rep");
    const std::string fixed = read("plain.rep");
    ASSERT_FALSE(fixed.empty());
    // Compares only the leading part, as long as the plain report; what remains after it is the
    // section on the wells.
    EXPECT_EQ(report.substr(0, fixed.size()), fixed);
    const std::string section = report.substr(fixed.size());
    EXPECT_EQ(section.substr(0, 97), "Concentration over time at the wells: Domenico-Robin "
                                     "Solution, 4 times from 0.000 to 5475.000\r\n\r\n");
    EXPECT_NE(section.find("\r\nMW-1  "), std::string::npos) << section;
    // A well that does not reach the limit of 500 within the followed times is reported with this
    // word in place of a time.
    EXPECT_NE(section.find("never"), std::string::npos) << section;
    EXPECT_TRUE(fs::file_size(file("s.png")) > 1000);
}

// VELMOR: one observation-point run whose output times are the series'.
TEST_F(BatchRun, VelmorConcentrationOverTimeFromOneSolverRun) {
    // No points file is given, so the run follows the start-up wells. The times 100:1000:10 are
    // 100 apart and end at 1000.
    const Outcome run = wysk({"--batch", "--model", "velmor", "--times", "100:1000:10", "--series",
                              "v.csv", "--limit", "1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string deck = read("vm1.dat");
    EXPECT_EQ(deck.substr(0, 5), "    1");
    // Skips two line ends to reach the third line of the deck. Its integers are 5 columns wide, so
    // offset 20 passes over the first four and the 15 characters compared are the fifth to the
    // seventh.
    const std::string integers = deck.substr(deck.find('\n', deck.find('\n') + 1) + 1, 70);
    EXPECT_EQ(integers.substr(20, 15), "    2   11    1") << integers;
    const std::string csv = read("v.csv");
    // One header line and a line for each of the 14 start-up wells at each of the 10 times, 141 in
    // all.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 14 * 10);
    EXPECT_NE(csv.find("\nWell 1,75,0,0,1000,"), std::string::npos) << csv;
}

TEST_F(BatchRun, ConcentrationOverTimeWithoutWellsFails) {
    ProjectState empty;
    changeMeasuredCount(empty, 0);
    empty.hasComparison = 1; // the file keeps its points only after a comparison
    ASSERT_TRUE(succeeded(saveProject(empty, file("empty.wtf"))));
    // The options are well formed, so this is not a usage error: the lack of wells shows only once
    // the project has been read, and the job ends with status 1 before the CSV file is created.
    const Outcome run = wysk({"--batch", "empty.wtf", "--times", "0:10:2", "--series", "x.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "There are no wells to follow over time.\n");
    EXPECT_FALSE(fs::exists(file("x.csv")));
}

} // namespace
} // namespace wysk
