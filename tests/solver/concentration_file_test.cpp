// vm1.con of a grid run: record order, and rewriting over an older file.
#include "solver/concentration_file.h"

#include "file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace velmor {
namespace {

using velmor_testing::fileContents;

TEST(ConcentrationFile, GridRecordsGoColumnByColumnHoweverTheColumnsAreShared) {
    // NX = 2, NY = 3: C(i, j) = 10 i + j + 1, of the second of two levels
    // stored column by column (each column's level 1, then level 2).
    const std::vector<double> values{-1.0, -1.0, -1.0, 1.0,  2.0,  3.0,
                                     -1.0, -1.0, -1.0, 11.0, 12.0, 13.0};
    const LevelValues level{values.data() + 3, 6};
    const std::string expected = "   1.000E+00\n   2.000E+00\n   3.000E+00\n"
                                 "   1.100E+01\n   1.200E+01\n   1.300E+01\n";
    for (int perPiece : {1, 2}) {
        std::string text = "left over from an earlier output time, longer than the records";
        sizeGridConcentrationText(2, 3, text);
        // The pieces in reverse order, as another thread might form them.
        for (int first = 2 - perPiece; first >= 0; first -= perPiece) {
            gridConcentrationColumns(level, first, perPiece, 3, text);
        }
        EXPECT_EQ(text, expected) << perPiece;
    }
}

TEST(ConcentrationFile, RewriteLeavesExactlyTheNewTextOverALongerOrMissingFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmor_con_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "vm1.con";
    rewriteConcentrationFile(path, "   1.000E+00\n");
    EXPECT_EQ(fileContents(path), "   1.000E+00\n");
    rewriteConcentrationFile(path, std::string(5000, 'x'));
    rewriteConcentrationFile(path, "   2.000E+00\n   3.000E+00\n");
    EXPECT_EQ(fileContents(path), "   2.000E+00\n   3.000E+00\n");
    std::filesystem::remove_all(dir);
    EXPECT_THROW(rewriteConcentrationFile(dir / "vm1.con", "x"), std::runtime_error);
}

} // namespace
} // namespace velmor
