/*
 * Pins down the CSV text for concentrations over time and the file written from it. One helper
 * supplies the same two wells to both tests. The text is compared byte for byte, and the written
 * file is read back and compared with the formatter's own output, so the first test alone fixes
 * the format.
 */
#include <gtest/gtest.h>

#include "fake_solver.h"
#include "frontend/model/series_csv.h"
#include "frontend/model/text_file.h"
#include "status_assertions.h"

namespace wysk {
namespace {

Breakthrough twoWells() {
    Breakthrough series;
    series.times = {0.0f, 111.73469f, 5475.0f};
    // The second name holds a comma and double quotes, so its field is quoted with each inner
    // quote doubled.
    series.wells = {{{"MW-1", 75.0f, 0.0f, -2.5f, {}}, {0.0f, 0.0012f, 9987.064f}},
                    {{"North, \"deep\"", 150.0f, 12.5f, 0.0f, {}}, {0.0f, 0.0f, 1e-20f}}};
    return series;
}

TEST(SeriesCsv, OneRowPerWellAndTime) {
    EXPECT_EQ(formatSeriesCsv(twoWells()), "well,x,y,z,time,concentration\n"
                                           "MW-1,75,0,-2.5,0,0\n"
                                           "MW-1,75,0,-2.5,111.73469,0.0012\n"
                                           "MW-1,75,0,-2.5,5475,9987.064\n"
                                           "\"North, \"\"deep\"\"\",150,12.5,0,0,0\n"
                                           "\"North, \"\"deep\"\"\",150,12.5,0,111.73469,0\n"
                                           "\"North, \"\"deep\"\"\",150,12.5,0,5475,1e-20\n");
}

TEST(SeriesCsv, WrittenFileHoldsTheText) {
    ScratchDirectory directory;
    const std::string path = directory.file("series.csv");
    ASSERT_TRUE(succeeded(writeSeriesCsv(twoWells(), path)));
    const Result<std::string> text = readTextFile(path);
    ASSERT_TRUE(succeeded(text));
    EXPECT_EQ(*text, formatSeriesCsv(twoWells()));
    // The parent directory does not exist, so the write must fail.
    EXPECT_FALSE(writeSeriesCsv(twoWells(), directory.file("missing/series.csv")).ok());
}

} // namespace
} // namespace wysk
