/*
 * Exports project drawings to files in a temporary directory and checks what arrives on disk, by
 * decoding the picture or by searching its raw bytes. A test builds a ProjectState, hands it to
 * exportPicture with a path whose extension picks the format, asserts success, then reads the file
 * back through QImage or fileContents. Bitmap tests look at size, color table, row padding and
 * limits; SVG and PDF tests look for drawing and text elements and for the absence of embedded
 * images. The remaining tests cover notices and error messages, which must name the path or the
 * size at fault.
 */
#include "frontend/plot/picture_export.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_contents.h"
#include "frontend/model/project_state.h"
#include "frontend/model/status_assertions.h"
#include "frontend/plot/recording_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"
#include "plot_fixtures.h"

namespace wysk {
namespace {

using velmor_testing::fileContents;

// Page size handed to exportPicture, separate from the client size that follows the path and
// decides how large the picture is. The pixel positions probed below hold for this page.
constexpr Size kPage{850, 1100};

// Assembles four bytes with the lowest first, so 36 04 00 00 (hex) gives 1078. The step through
// unsigned char matters: where plain char is signed, a byte of 0x80 or more would otherwise be
// sign-extended and spoil the upper bits. There is no bounds check, so at + 3 must lie inside the
// string.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The two bytes are promoted to int before the shift, and their combination is at most 65535, so
// the cast back to 16 bits loses nothing.
std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// GoogleTest builds a new fixture for each test, so each one has its own directory and file names
// may repeat between tests. QTemporaryDir deletes the directory with its contents when the fixture
// is destroyed.
class PictureExport : public ::testing::Test {
protected:
    // Only composes a path inside the temporary directory; the file need not exist, nor do the
    // folders named in it.
    std::string pathOf(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }
    QTemporaryDir dir_;
};

TEST_F(PictureExport, PngHasTheClientSizeAndShowsTheColorContour) {
    ProjectState state = testing::startUpWithPlume();
    const std::string path = pathOf("map.png");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {850, 1100})));
    const QImage image(QString::fromStdString(path));
    // An image that failed to decode is null and has size 0 x 0, so this also stops the test
    // before pixels are read from nothing.
    ASSERT_EQ(image.size(), QSize(850, 1100));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << "white background";
    // The plume's source lies at the frame's left edge, at mid-height; its
    // highest band is drawn in the class color of the top class.
    const QColor source = image.pixelColor(145, 550);
    // Asks just for some color other than the background, so a change of the class palette does
    // not break the test.
    EXPECT_NE(source, QColor(Qt::white));
    EXPECT_EQ(state.readoutEnabled, 1);
}

// The client area is smaller than the page in both directions, and the picture must take the
// client's size rather than shrink the page or keep its 850 x 1100.
TEST_F(PictureExport, PictureIsCutAtTheClientArea) {
    ProjectState state = testing::startUpWithPlume();
    const std::string path = pathOf("cut.png");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {300, 200})));
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(300, 200));
}

// The expected numbers follow from the format: 14 bytes of file header, 40 of info header and 256
// table entries of 4 bytes make 1078, then 800 x 600 pixels of one byte each. 800 is a multiple of
// 4, so no padding comes in here.
TEST_F(PictureExport, BmpIsAnEightBitBitmapWithItsRowsAt1078) {
    ProjectState state = testing::startUpWithPlume();
    const std::string path = pathOf("map.bmp");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {800, 600})));
    const std::string bytes = fileContents(path);
    // Must be an assertion: the reads below use fixed offsets and would run past the end of a
    // shorter file.
    ASSERT_EQ(bytes.size(), 1078u + 480000u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(bytes, 2), 1078u + 480000u);
    EXPECT_EQ(le32(bytes, 6), 0u);
    EXPECT_EQ(le32(bytes, 10), 1078u);
    EXPECT_EQ(le32(bytes, 14), 40u);
    EXPECT_EQ(le32(bytes, 18), 800u);
    // A positive height means the rows are stored bottom-up, which is why the top-left pixel is
    // looked up in row 599 of the data.
    EXPECT_EQ(le32(bytes, 22), 600u);
    EXPECT_EQ(le16(bytes, 26), 1u);
    EXPECT_EQ(le16(bytes, 28), 8u);
    EXPECT_EQ(le32(bytes, 30), 0u);
    EXPECT_EQ(le32(bytes, 34), 480000u);
    // The top-left pixel (the last row in the file) is white in the table.
    const auto index = static_cast<unsigned char>(bytes[1078 + 599 * 800]);
    // The table starts after the 54 header bytes. Index 255 would give 1074, the last entry,
    // ending exactly where the rows begin.
    const std::size_t entry = 54 + 4u * index;
    EXPECT_EQ(bytes.substr(entry, 3), std::string("\xff\xff\xff", 3));
    const QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.size(), QSize(800, 600)) << "the file decodes";
}

// Compares the 8-bit bitmap with the PNG of the same state at the same size. A color merely
// replaced by a near neighbour in the table would differ at these points.
TEST_F(PictureExport, BmpKeepsTheClassColorsExactly) {
    ProjectState state = testing::startUpWithPlume();
    const std::string png = pathOf("map.png");
    const std::string bmp = pathOf("map.bmp");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, png, {850, 1100})));
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, bmp, {850, 1100})));
    const QImage fromPng(QString::fromStdString(png));
    const QImage fromBmp(QString::fromStdString(bmp));
    // Inside the bands, at the source and down the plume's centre line.
    for (const QPoint p : {QPoint(150, 550), QPoint(300, 550), QPoint(450, 550), QPoint(540, 550),
                           QPoint(300, 470), QPoint(750, 380)}) {
        EXPECT_EQ(fromBmp.pixelColor(p), fromPng.pixelColor(p)) << p.x() << "," << p.y();
    }
}

// A row of 3 one-byte pixels is filled up to 4 bytes, so two rows take 8 bytes, not 6, and the
// size field has to count the padding too.
TEST_F(PictureExport, RowsArePaddedToFourBytes) {
    ProjectState state;
    const std::string path = pathOf("odd.bmp");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {3, 2})));
    const std::string bytes = fileContents(path);
    EXPECT_EQ(le32(bytes, 34), 8u);
    EXPECT_EQ(bytes.size(), 1078u + 8u);
}

TEST_F(PictureExport, SvgIsAVectorDrawing) {
    for (const int mode : {kDisplayContourLines, kDisplayColorContour, kDisplayComparison}) {
        ProjectState state = testing::startUpWithPlume();
        state.displayMode = mode;
        // Set for all three modes on purpose: the comparison title has to follow displayMode, not
        // the mere presence of comparison data.
        state.hasComparison = 1;
        const std::string path = pathOf("map.svg");
        ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {850, 1100}))) << mode;
        const std::string svg = fileContents(path);
        EXPECT_TRUE(svg.find("<path") != std::string::npos ||
                    svg.find("<polyline") != std::string::npos)
            << mode;
        EXPECT_NE(svg.find("<text"), std::string::npos) << mode;
        EXPECT_EQ(svg.find("<image"), std::string::npos) << mode;
        // Compares two truth values, so the title must be present in comparison mode and absent in
        // the other two.
        EXPECT_EQ(svg.find("Observed concentration") != std::string::npos,
                  mode == kDisplayComparison)
            << "the export shows the picture of the display mode " << mode;
    }
}

TEST_F(PictureExport, SvgKeepsEveryBandPolygonAsAPath) {
    // Only a bitmap fills joining cells as one rectangle; a vector drawing
    // keeps the cells as drawn.
    ProjectState state = testing::startUpWithPlume();
    // The recorded drawing works on a copy, so the layout calls cannot alter the state that is
    // exported afterwards.
    ProjectState recorded = state;
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(recorded, kPage, layout, fonts);
    RecordingCanvas canvas;
    layOutDrawing(layout, recorded);
    drawView(canvas, layout, recorded, fonts);
    const std::size_t polygons = canvas.callsOf(CanvasOp::Polygon).size();
    // Keeps the final comparison from passing on two empty drawings.
    ASSERT_GT(polygons, 500u);

    const std::string path = pathOf("bands.svg");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {850, 1100})));
    const std::string svg = fileContents(path);
    std::size_t paths = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos;
         at = svg.find("<path", at + 1)) {
        ++paths;
    }
    // Fewer paths would mean that cells were joined; more would mean that something else, such as
    // text outlines, was written as a path.
    EXPECT_EQ(paths, polygons);
}

TEST_F(PictureExport, PdfIsAVectorDrawing) {
    ProjectState state = testing::startUpWithPlume();
    const std::string path = pathOf("map.pdf");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {850, 1100})));
    const std::string pdf = fileContents(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The space between the two names is optional in PDF, so both spellings are searched.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype/Image"), std::string::npos);
    EXPECT_NE(pdf.find("/Font"), std::string::npos) << "text is kept as text";
}

TEST_F(PictureExport, NothingToPlotIsReportedAndTheAxesAreWritten) {
    // With zero at all four nodes there is nothing to contour, yet the export must succeed and
    // pass its message through the optional notice argument.
    ProjectState state = testing::stateWithGrid(2, 2, 0, 750, -50, 50, {0, 0, 0, 0});
    const std::string path = pathOf("zero.png");
    std::string notice;
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {850, 1100}, &notice)));
    EXPECT_EQ(notice, kNothingToPlotMessage);
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
}

TEST_F(PictureExport, ErrorsNameTheFile) {
    ProjectState state;
    const std::string unknown = pathOf("map.xyz");
    const std::string error = exportPicture(state, kPage, unknown, {100, 100}).message();
    EXPECT_NE(error.find(unknown), std::string::npos) << error;
    EXPECT_NE(error.find(".xyz"), std::string::npos) << error;

    const std::string missingDir = pathOf("no/such/dir/map.png");
    const std::string notCreated = exportPicture(state, kPage, missingDir, {100, 100}).message();
    // rfind with start position 0 can match only at the very beginning, so this is a test for a
    // prefix.
    EXPECT_EQ(notCreated.rfind("Not able to create file.\n", 0), 0u) << notCreated;
    EXPECT_NE(notCreated.find(missingDir), std::string::npos) << notCreated;

    const std::string huge = pathOf("huge.png");
    const std::string tooLarge = exportPicture(state, kPage, huge, {600000000, 1}).message();
    EXPECT_NE(tooLarge.find(huge), std::string::npos) << tooLarge;
    // A refused export must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(huge));

    const std::string empty = exportPicture(state, kPage, pathOf("empty.png"), {0, 100}).message();
    EXPECT_NE(empty.find("empty.png"), std::string::npos) << empty;
    EXPECT_NE(empty.find("0x100"), std::string::npos) << empty;
}

// The limit applies to the scaled size and is inclusive: 5000 at scale 2 gives 10000 and is drawn,
// while 850 x 1100 at scale 20 gives 17000 x 22000 and is refused.
TEST_F(PictureExport, BitmapsAreBoundedBeforeTheirStorageIsTaken) {
    ProjectState state;
    const struct {
        Size client;
        double scale;
        const char* why; // empty: drawn
    } cases[] = {
        {{10000, 1}, 1.0, ""},
        {{10001, 1}, 1.0, "a picture of 10001x1 pixels is larger than the largest bitmap"},
        {{1, 10001}, 1.0, "a picture of 1x10001 pixels"},
        {{5000, 1}, 2.0, ""},
        {{850, 1100},
         20.0,
         "a picture of 17000x22000 pixels is larger than the largest bitmap, "
         "10000x10000 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width) + "x" + std::to_string(c.client.height) +
                     " at " + std::to_string(c.scale));
        for (const char* name : {"big.png", "big.bmp"}) {
            const Status exported =
                exportPicture(state, kPage, pathOf(name), c.client, nullptr, c.scale);
            if (*c.why == '\0') {
                EXPECT_TRUE(exported.ok()) << exported.message();
            } else {
                EXPECT_NE(exported.message().find(c.why), std::string::npos) << exported.message();
            }
            // remove returns false without throwing when the file is absent, so it serves the
            // refused cases as well and lets the next case start without an old file.
            std::filesystem::remove(pathOf(name));
        }
    }
}

// Looks for the SVG root element in the contents, since the file name alone would not show which
// format was written.
TEST_F(PictureExport, UpperCaseExtensionsChooseTheFormatToo) {
    ProjectState state;
    const std::string path = pathOf("MAP.SVG");
    ASSERT_TRUE(succeeded(exportPicture(state, kPage, path, {100, 100})));
    EXPECT_NE(fileContents(path).find("<svg"), std::string::npos);
}

} // namespace
} // namespace wysk
