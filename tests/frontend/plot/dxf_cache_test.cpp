/*
 * Checks when DxfCache reads a file again and how it reports one that is missing, using real files
 * in a temporary directory. Each test gets a fresh directory and cache from the fixture, writes
 * its files, then calls lookup(). The reads() counter shows whether a lookup was answered from
 * memory, and the number of entities shows which content was returned.
 */
#include "frontend/plot/dxf_cache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "backdrop_fixtures.h"

namespace wysk {
namespace {

const std::string kOneLine =
    testing::entitiesText({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}});
// The second LINE gives only its first x, which is enough to make it an entity. The entity count
// of 1 or 2 tells the two texts apart.
const std::string kTwoLines = testing::entitiesText(
    {{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {0, "LINE"}, {10, "5"}});

class DxfCacheTest : public ::testing::Test {
protected:
    std::string path(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next lookup.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Sets the modification time of path to seconds + nanoseconds.
    static void setModified(const std::string& path, long seconds, long nanoseconds) {
        // The first entry is the access time, the second the modification time.
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    QTemporaryDir dir_;
    DxfCache cache_;
};

TEST_F(DxfCacheTest, ReadsAnUnchangedFileOnce) {
    const std::string site = path("site.dxf");
    write(site, kOneLine);
    for (int repaint = 0; repaint < 5; ++repaint) {
        const DxfLookup found = cache_.lookup(site);
        ASSERT_NE(found.drawing, nullptr);
        EXPECT_EQ(found.drawing->entities.size(), 1U);
    }
    // The first of the five lookups read the file, the other four reused it.
    EXPECT_EQ(cache_.reads(), 1);
}

TEST_F(DxfCacheTest, ReadsAgainWhenSizeOrTimeChanges) {
    const std::string site = path("site.dxf");
    write(site, kOneLine);
    setModified(site, 1700000000, 100);
    ASSERT_EQ(cache_.lookup(site).drawing->entities.size(), 1U);
    // Same size, a modification time one nanosecond later.
    std::string edited = kOneLine;
    // Replaces one digit, the x of the line's second point, so the length stays the same.
    edited[edited.find("3\n")] = '7';
    write(site, edited);
    // Has to follow write(), which sets the time to the present.
    setModified(site, 1700000000, 101);
    const DxfLookup afterEdit = cache_.lookup(site);
    EXPECT_EQ(cache_.reads(), 2);
    EXPECT_EQ(afterEdit.drawing->vertices[1].x, 7.0f);
    // Another size at the same time.
    write(site, kTwoLines);
    // The time equals that of the previous read, so only the size can reveal the change.
    setModified(site, 1700000000, 101);
    EXPECT_EQ(cache_.lookup(site).drawing->entities.size(), 2U);
    EXPECT_EQ(cache_.reads(), 3);
}

TEST_F(DxfCacheTest, ANameWithoutADotFindsTheUpperOrLowerCaseExtension) {
    write(path("upper.DXF"), kOneLine);
    write(path("lower.dxf"), kTwoLines);
    EXPECT_EQ(cache_.lookup(path("upper")).drawing->entities.size(), 1U);
    EXPECT_EQ(cache_.lookup(path("lower")).drawing->entities.size(), 2U);
}

TEST_F(DxfCacheTest, AMissingFileIsReportedOncePerName) {
    const std::string missing = path("missing.dxf");
    const DxfLookup first = cache_.lookup(missing);
    EXPECT_TRUE(first.missing);
    EXPECT_TRUE(first.firstReport);
    EXPECT_EQ(first.drawing, nullptr);
    const DxfLookup again = cache_.lookup(missing);
    EXPECT_TRUE(again.missing);
    EXPECT_FALSE(again.firstReport);
    EXPECT_TRUE(cache_.lookup(path("other.dxf")).firstReport);
    // Once the file is there and read, a later loss is reported again.
    write(missing, kOneLine);
    // This lookup is a needed step as well as a check: through it the cache sees the file again,
    // so the next loss counts as new.
    EXPECT_FALSE(cache_.lookup(missing).missing);
    std::remove(missing.c_str());
    EXPECT_TRUE(cache_.lookup(missing).firstReport);
}

TEST_F(DxfCacheTest, TheNoFileNameDrawsNothingAndSaysNothing) {
    // A null drawing alone does not mean a missing file; callers have to look at the missing flag.
    const DxfLookup none = cache_.lookup(kNoDxfFileName);
    EXPECT_EQ(none.drawing, nullptr);
    EXPECT_FALSE(none.missing);
    EXPECT_EQ(cache_.reads(), 0);
}

} // namespace
} // namespace wysk
