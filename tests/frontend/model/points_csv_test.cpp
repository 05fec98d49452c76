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
    // All four texts describe the same two points. The byte-order mark must not become part of the
    // first header name, or x would not be recognised; a plus sign, an exponent and quotes around
    // a number are accepted.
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

TEST(PointsCsv, HeaderNamesTheColumnsInAnyOrder) {
    struct Case {
        std::string text;
        // The expected well names are empty when the file has no name column or the cell is blank,
        // as in the first row of the last case.
        const char* wells[2];
    };
    // Every file holds the wells (75, -2.5, 1) measuring 8200 and (150, 30,
    // 2) measuring 0.5.
    const std::vector<Case> cases = {
        {"x,y,z,c\n75,-2.5,1,8200\n150,30,2,0.5\n", {"", ""}},
        {"concentration,x,y,z\n8200,75,-2.5,1\n0.5,150,30,2\n", {"", ""}},
        {"Well,X_m,Y_m,Z_m,TCE_ugL\nMW-1,75,-2.5,1,8200\n\"MW 2\",150,30,2,0.5\n",
         {"MW-1", "MW 2"}},
        {"\"Z (m)\",TCE [ug/L],Y,ID,X\r\n1,8200,-2.5,A,75\r\n2,0.5,30,B,150\r\n", {"A", "B"}},
        {"y,NAME,x,Measured,z\n-2.5,,75,8200,1\n30,b,150,0.5,2\n", {"", "b"}},
    };
    for (const Case& c : cases) {
        const Result<std::vector<MeasuredPoint>> read = parsePointsCsv(c.text, "wells.csv");
        ASSERT_TRUE(succeeded(read)) << c.text;
        ASSERT_EQ(read->size(), 2u) << c.text;
        const MeasuredPoint& a = (*read)[0];
        const MeasuredPoint& b = (*read)[1];
        // Comparing the four values as one vector shows the whole point on failure, which makes
        // swapped columns easy to spot.
        EXPECT_EQ(std::vector<float>({a.x, a.y, a.z, a.measured}),
                  std::vector<float>({75.0f, -2.5f, 1.0f, 8200.0f}))
            << c.text;
        EXPECT_EQ(std::vector<float>({b.x, b.y, b.z, b.measured}),
                  std::vector<float>({150.0f, 30.0f, 2.0f, 0.5f}))
            << c.text;
        EXPECT_EQ(a.well, c.wells[0]) << c.text;
        EXPECT_EQ(b.well, c.wells[1]) << c.text;
    }
}

TEST(PointsCsv, MalformedLineIsReportedByNumber) {
    struct Case {
        std::string text;
        // A fragment that the error message must contain; some cases leave out the file name or
        // the end of the sentence.
        const char* message;
    };
    // Line numbers count blank lines and the header, and column numbers follow the file's own
    // order, so a concentration after a name column is column 5. The first line fixes how many
    // values a line has: "150,0,0,12,5", perhaps a decimal comma, is refused after a line of four.
    // A header is accepted only at the top. 1e39 fits a double but not a float. A second unknown
    // column makes the header ambiguous. The 100000 added commas give 4 + 100000 = 100004 values.
    const std::vector<Case> cases = {
        {"x,y,z,c\n75,0,0,1\n150,0,0\n", "wells.csv line 3: expected 4 values"},
        {"75,0,0,1\n\n150,0,0,1,7\n", "wells.csv line 3: expected 4 values"},
        {"75,0,0,1\n150,0,zero,1\n", "wells.csv line 2, column 3: z \"zero\" is not a number"},
        {"75,0,0,1\n150,0,0,12,5\n", "wells.csv line 2: expected 4 values"},
        {"75,0,0,1\n150,0,0,1e999\n",
         "line 2, column 4: measured concentration \"1e999\" is beyond"},
        {"75,0,0,1\n150,0,0,nan\n", "line 2, column 4: measured concentration \"nan\" is not a"},
        {"75,0,0,1\nx,y,z,c\n", "wells.csv line 2, column 1: x \"x\" is not a number"},
        {"75,0,0,\n", "wells.csv line 1, column 4: measured concentration \"\" is not a number"},
        {"75,0,0,1\n150,1e39,0,1\n", "line 2, column 2: y \"1e39\" is beyond the range"},
        {"75,0,0,1\n-inf,0,0,1\n", "line 2, column 1: x \"-inf\" is beyond the range"},
        {"x,y,z,c\n75,0,0,<1\n", "line 2, column 4: measured concentration \"<1\" is a "
                                 "non-detect; give the number to use"},
        {"Well,X_m,Y_m,Z_m,TCE_ugL\nMW-1,75,0,0,\"< 0.5\"\n",
         "line 2, column 5: measured "
         "concentration \"< 0.5\" is a non-detect"},
        {"well,x,y,z,c\nMW-1,75,0,0\n",
         "line 2: expected 5 values (well name, x, y, z, measured concentration), found 4"},
        {"x,y,z,c,date\n", "line 1: the header column \"date\" names none of x, y, z"},
        {"x,y,z,TCE,PCE\n", "the header columns \"TCE\", \"PCE\" name none"},
        {"x,y,X_m,c\n", "line 1: the header names the x 2 times"},
        {"x,y,id,c\n", "line 1: the header names no z column"},
        {"x,y,z,c,well,t,depth\n",
         "wells.csv line 1: the header names 7 columns; a wells file has at most 6 (x, y, z, the "
         "concentration, a well name and the time)"},
        {"x,y,z,c\n75,0,0,1" + std::string(100000, ',') + "\n",
         "wells.csv line 2: expected 4 values (x, y, z, measured concentration), found 100004"},
        {"x,y,z,c\n\n", "wells.csv: no measurement points"},
        {"", "wells.csv: no measurement points"},
    };
    // The text is part of each failure output because several cases expect almost the same
    // message.
    for (const Case& c : cases) {
        const Result<std::vector<MeasuredPoint>> read = parsePointsCsv(c.text, "wells.csv");
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.message().find(c.message), std::string::npos) << c.text << "\n"
                                                                     << read.message();
    }
}

// The header, then `count` wells.
std::string wellsFile(int count) {
    std::string text = "x,y,z,c\n";
    for (int k = 0; k < count; ++k) {
        text += std::to_string(k) + ",0,0,1\n";
    }
    return text;
}

TEST(PointsCsv, ReadsAtMostTheWellsTheMeasuredTableHolds) {
    // The limit is tried from both sides: 10000 wells are all returned, and one more refuses the
    // whole file instead of cutting the list short.
    const Result<std::vector<MeasuredPoint>> largest = parsePointsCsv(wellsFile(10000), "w.csv");
    ASSERT_TRUE(largest.ok()) << largest.message();
    EXPECT_EQ(largest->size(), 10000u);
    const Result<std::vector<MeasuredPoint>> more = parsePointsCsv(wellsFile(10001), "w.csv");
    EXPECT_EQ(more.message(), "w.csv line 10002: more than 10000 measurement points; the "
                              "measured table holds at most 10000");
}

TEST(PointsCsv, ReplacesTheMeasuredPoints) {
    ProjectState s;
    // The old results belong to the old wells. After the replacement the 5s must be gone and the
    // column must have shrunk from 14 entries to 3, all zero.
    s.calculatedC.assign(14, 5.0f);
    replaceMeasuredPoints(s, {{1, 2, 3, 4, "a"}, {5, 6, 7, 8, "b"}, {9, 10, 11, 12, ""}});
    EXPECT_EQ(s.measuredCount, 3);
    EXPECT_EQ(s.measuredX, (std::vector<float>{1, 5, 9}));
    EXPECT_EQ(s.measuredY, (std::vector<float>{2, 6, 10}));
    EXPECT_EQ(s.measuredZ, (std::vector<float>{3, 7, 11}));
    EXPECT_EQ(s.measuredC, (std::vector<float>{4, 8, 12}));
    EXPECT_EQ(s.calculatedC, (std::vector<float>{0, 0, 0}));
}

TEST(PointsCsv, FileThatCannotBeOpenedIsNamed) {
    ScratchDirectory directory;
    // The same path is read twice, before and after the file exists, so only the missing file can
    // explain the first failure.
    const std::string path = directory.file("wells.csv");
    const Result<std::vector<MeasuredPoint>> missing = readPointsCsv(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find(path), std::string::npos) << missing.message();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "75,0,0,1\n";
    const Result<std::vector<MeasuredPoint>> read = readPointsCsv(path);
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(read->size(), 1u);
}

} // namespace
} // namespace wysk
