// The Surfer ASCII grid: header, node order (rows of constant y from the
// lowest y up), six values to a line, CR LF line ends, and a check that GDAL
// reads the start-up grid with its size, extent and value range.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/grid_file.h"
#include "frontend/model/model_commands.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"
#include "text_lines.h"

namespace wysk {
namespace {

// nx = 2, ny = 3 with node (i, j) holding 10 i + j.
ProjectState smallGrid() {
    // These sizes are below the 10 that --set demands; assigning the members directly skips that
    // check. resizeGrid has to run before gridC is filled. The values tell i and j apart: 21 is
    // node i = 2, j = 1.
    ProjectState s;
    s.nx = 2;
    s.ny = 3;
    s.resizeGrid();
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j) {
            s.gridC[nodeIndex(i, j, 3)] = static_cast<float>(10 * i + j);
        }
    }
    // No model run has set the range here, so it is given by hand as the smallest and largest node
    // values.
    s.cMin = 11.0f;
    s.cMax = 23.0f;
    return s;
}

TEST(GridFile, SmallGridRowsOfConstantY) {
    // The first row of values is j = 1, with 11 and 21; swapped loops would put 11, 12 and 13
    // there. Line ends are plain LF at this stage and become CR LF in the written file.
    const std::string expected = "DSAA\n"
                                 "           2           3\n"
                                 "       0.000     750.000\n"
                                 "     -50.000      50.000\n"
                                 "      11.000      23.000\n"
                                 "  1.100e+001  2.100e+001\n"
                                 "  1.200e+001  2.200e+001\n"
                                 "  1.300e+001  2.300e+001\n";
    EXPECT_EQ(formatSurferGrid(smallGrid()), expected);
}

TEST(GridFile, SixValuesToALineAndNoEmptyLines) {
    struct Case {
        int nx;
        std::size_t linesPerRow;
        std::size_t valuesInLastLine;
    };
    // 41 values make six full lines and one of 5. With 12 and 6 the last line is exactly full,
    // where a break after the sixth value plus one at the row's end would leave an empty line.
    for (const Case& c : std::vector<Case>{{41, 7, 5}, {12, 2, 6}, {6, 1, 6}, {10, 2, 4}}) {
        ProjectState s;
        s.nx = c.nx;
        s.ny = 10;
        s.resizeGrid();
        const auto lines = linesOf(formatSurferGrid(s));
        ASSERT_EQ(lines.size(), 5 + 10 * c.linesPerRow) << "nx = " << c.nx;
        for (std::size_t row = 0; row < 10; ++row) {
            // Index of the row's last line after the 5 header lines: for nx = 41 and row 0 it is 5
            // + 7 - 1 = 11. A value takes 12 characters.
            const std::string& last = lines[5 + (row + 1) * c.linesPerRow - 1];
            EXPECT_EQ(last.size(), 12 * c.valuesInLastLine) << "nx = " << c.nx << " row " << row;
        }
    }
}

TEST(GridFile, StartUpGridHeaderAndLineEnds) {
    ProjectState s;
    runDomenicoRobinsModel(s);
    ScratchDirectory directory;
    const std::string path = directory.file("test.grd");
    const Status written = writeSurferGrid(s, path);
    ASSERT_TRUE(succeeded(written));
    const Result<std::string> file = readTextFile(path);
    ASSERT_TRUE(succeeded(file));
    // 84 bytes are the 6 of the first line plus three lines of 24 + 2. The value range that
    // follows is left out here because it depends on the model run.
    EXPECT_EQ(file->substr(0, 84), "DSAA\r\n"
                                   "          41          41\r\n"
                                   "       0.000     750.000\r\n"
                                   "     -50.000      50.000\r\n");
    EXPECT_EQ(*file, withTextLineEnds(formatSurferGrid(s)));
    EXPECT_EQ(file->find("\n\r\n"), std::string::npos) << "no empty lines";
}

TEST(GridFile, UnwritablePathIsReported) {
    ScratchDirectory directory;
    // The subdirectory "missing" is not created, so the file cannot be opened.
    const std::string path = directory.file("missing/test.grd");
    const Status written = writeSurferGrid(smallGrid(), path);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find(path), std::string::npos) << written.message();
}

std::string runCommand(const std::string& command) {
    std::string output;
    // When popen fails the output stays empty, and the caller's searches in it then fail as
    // ordinary test failures.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    return output;
}

TEST(GridFile, GdalReadsTheStartUpGrid) {
    if (std::system("command -v gdalinfo >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "gdalinfo is not installed";
    }
    ProjectState s;
    runDomenicoRobinsModel(s);
    ScratchDirectory directory;
    const std::string path = directory.file("test.grd");
    ASSERT_TRUE(succeeded(writeSurferGrid(s, path)));

    // -stats makes GDAL compute the minimum and maximum checked below; 2>&1 brings its error
    // messages into the text shown on failure.
    const std::string info = runCommand("gdalinfo -stats '" + path + "' 2>&1");
    EXPECT_NE(info.find("Driver: GSAG/Golden Software ASCII Grid"), std::string::npos) << info;
    EXPECT_NE(info.find("Size is 41, 41"), std::string::npos) << info;
    // GDAL places the nodes at cell centres: the extent reaches half a cell
    // beyond the outer nodes.
    double originX = 0.0, originY = 0.0, pixelX = 0.0, pixelY = 0.0;
    const auto origin = info.find("Origin = (");
    const auto pixel = info.find("Pixel Size = (");
    ASSERT_NE(origin, std::string::npos) << info;
    ASSERT_NE(pixel, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + origin, "Origin = (%lf,%lf)", &originX, &originY), 2);
    ASSERT_EQ(std::sscanf(info.c_str() + pixel, "Pixel Size = (%lf,%lf)", &pixelX, &pixelY), 2);
    // 41 nodes from 0 to 750 are 18.75 apart, so the extent runs from -9.375 to 759.375. The y
    // size is negative because GDAL counts rows downwards from the top edge.
    EXPECT_DOUBLE_EQ(pixelX, s.gridDx);
    EXPECT_DOUBLE_EQ(pixelY, -s.gridDy);
    EXPECT_DOUBLE_EQ(originX, s.xMin - s.gridDx / 2.0);
    EXPECT_DOUBLE_EQ(originY, s.yMax + s.gridDy / 2.0);
    EXPECT_DOUBLE_EQ(originX + 41 * pixelX, s.xMax + s.gridDx / 2.0);
    const std::string range = formatC("Minimum=%.3f, Maximum=%.3f", s.cMin, s.cMax);
    EXPECT_NE(info.find(range), std::string::npos) << range << "\n" << info;
    // Rules out a constant grid, whose range could match without showing much about the values.
    EXPECT_GT(s.cMax, s.cMin);
}

} // namespace
} // namespace wysk
