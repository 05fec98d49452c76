// Measured points from a spreadsheet CSV: optional header, blank lines,
// quoted fields, CR LF, and malformed lines reported by number with nothing
// replaced.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_solver.h"
#include "frontend/model/points_csv.h"
#include "frontend/model/project_state.h"
#include "status_assertions.h"

namespace wysk {
namespace {

TEST(PointsCsv, ReadsPointsWithOrWithoutHeader) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"plain", "75,0,0,9987.064\n150,-2.5,1,9737.164\n"},
        {"header and CR LF", "x,y,z,C\r\n75,0,0,9987.064\r\n150,-2.5,1,9737.164\r\n"},
        {"quoted header, blanks, no final line end",
         "\"x\", \"y\", \"z\", \"measured\"\n\n 75 , 0 , 0 , 9987.064\n\n150,-2.5,+1,9.737164e3"},
        {"byte-order mark", "\xEF\xBB\xBFx,y,z,c\n75,0,0,9987.064\n\"150\",-2.5,1,9737.164\n"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<MeasuredPoint>> read = parsePointsCsv(c.text, "wells.csv");
        ASSERT_TRUE(succeeded(read)) << c.what;
        const std::vector<MeasuredPoint>& points = *read;
        ASSERT_EQ(points.size(), 2u) << c.what;
        EXPECT_EQ(points[0].x, 75.0f) << c.what;
        EXPECT_EQ(points[0].measured, 9987.064f) << c.what;
        EXPECT_EQ(points[1].y, -2.5f) << c.what;
        EXPECT_EQ(points[1].z, 1.0f) << c.what;
        EXPECT_EQ(points[1].measured, 9737.164f) << c.what;
    }
}

TEST(PointsCsv, MalformedLineIsReportedByNumber) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"x,y,z,c\n75,0,0,1\n150,0,0\n", "wells.csv line 3: expected 4 values"},
        {"75,0,0,1\n\n150,0,0,1,7\n", "wells.csv line 3: expected 4 values"},
        {"75,0,0,1\n150,0,zero,1\n", "wells.csv line 2: z \"zero\" is not a number"},
        {"75,0,0,1\n150,0,0,12,5\n", "wells.csv line 2: expected 4 values"},
        {"75,0,0,1\n150,0,0,1e999\n", "wells.csv line 2: measured concentration"},
        {"75,0,0,1\n150,0,0,nan\n", "wells.csv line 2: measured concentration"},
        {"75,0,0,1\nx,y,z,c\n", "wells.csv line 2: x \"x\" is not a number"},
        {"75,0,0,\n", "wells.csv line 1: measured concentration \"\" is not a number"},
        {"x,y,z,c\n\n", "wells.csv: no measurement points"},
        {"", "wells.csv: no measurement points"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<MeasuredPoint>> read = parsePointsCsv(c.text, "wells.csv");
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.message().find(c.message), std::string::npos) << c.text << "\n"
                                                                     << read.message();
    }
}

TEST(PointsCsv, ReplacesTheMeasuredPoints) {
    ProjectState s;
    s.calculatedC.assign(14, 5.0f);
    replaceMeasuredPoints(s, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    EXPECT_EQ(s.measuredCount, 3);
    EXPECT_EQ(s.measuredX, (std::vector<float>{1, 5, 9}));
    EXPECT_EQ(s.measuredY, (std::vector<float>{2, 6, 10}));
    EXPECT_EQ(s.measuredZ, (std::vector<float>{3, 7, 11}));
    EXPECT_EQ(s.measuredC, (std::vector<float>{4, 8, 12}));
    EXPECT_EQ(s.calculatedC, (std::vector<float>{0, 0, 0}));
}

TEST(PointsCsv, FileThatCannotBeOpenedIsNamed) {
    ScratchDirectory directory;
    const std::string path = directory.file("wells.csv");
    const Result<std::vector<MeasuredPoint>> missing = readPointsCsv(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find(path), std::string::npos) << missing.message();
    std::ofstream(path) << "75,0,0,1\n";
    const Result<std::vector<MeasuredPoint>> read = readPointsCsv(path);
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(read->size(), 1u);
}

} // namespace
} // namespace wysk
