/*
 * Draws on an EmfCanvas with a made-up screen and made-up text metrics, then checks the metafile
 * bytes it yields. Each test sets up an EmfPicture, builds a canvas from it, issues drawing calls
 * and closes the canvas with finished(). The tests that look at single records split the bytes
 * with emfRecords, pick out a record type with ofType, and read fields at byte offsets counted
 * from the start of the record. Those offsets follow the EMF record layouts, so the expected
 * numbers hold for the file format and not for the canvas's internals.
 */
#include "frontend/plot/emf_canvas.h"

#include <uemf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emf_reading.h"
#include "frontend/model/status_assertions.h"

namespace wysk {
namespace {

using testing::EmfRecord;
using testing::emfRecords;

// Pixels first, then millimetres: one pixel is 338 / 1280 mm wide and 270 / 1024 mm high. The
// frame values expected below depend on these four numbers.
constexpr EmfReferenceDevice kScreen{{1280, 1024}, {338, 270}};

// Every character is 7 units wide and a text is 20 high, its baseline 16
// below its top; the characters are 18 high.
EmfTextLayout fixedLayout(const FontSpec& /*font*/, const std::u16string& text) {
    // In order: the size of the text, one advance per UTF-16 unit, the baseline and the character
    // height. Ignoring the font keeps the expected numbers independent of the fonts installed; "Y
    // axis" has 6 characters and so measures 42 x 20.
    return {{static_cast<int>(7 * text.size()), 20}, std::vector<int>(text.size(), 7), 16, 18};
}

// Leaves rasterise unset, so a test that draws an SVG assigns its own before it builds the canvas.
EmfPicture pictureOf(Size client, const char* name = kEmfSavedPictureName) {
    EmfPicture picture;
    picture.pictureName = name;
    picture.clientSize = client;
    picture.reference = kScreen;
    picture.measure = fixedLayout;
    return picture;
}

// Ends the drawing, so it comes after the last drawing call. The check is an EXPECT because
// gtest's ASSERT macros return without a value and do not compile in a function that returns a
// string; after a failure the caller goes on with an empty string.
std::string finished(EmfCanvas& canvas) {
    Result<std::string> file = canvas.finish();
    EXPECT_TRUE(succeeded(file));
    return file ? *file : std::string();
}

// Keeps the order of the file, which lets tests tell the first pen or brush from the second by
// index. The records are copied out, so the argument may be a temporary vector.
std::vector<EmfRecord> ofType(const std::vector<EmfRecord>& records, std::uint32_t type) {
    std::vector<EmfRecord> kept;
    for (const EmfRecord& r : records) {
        if (r.type == type) {
            kept.push_back(r);
        }
    }
    return kept;
}

// The points of a POLYLINE16 or POLYGON16 record.
std::vector<Point> points16(const EmfRecord& r) {
    std::vector<Point> points;
    // The 8 bytes of type and size and the 16 of the bounds come before the count at 24; the
    // points start at 28, four bytes each.
    const std::uint32_t count = r.word(24);
    for (std::uint32_t i = 0; i < count; ++i) {
        // x is in the low half and y in the high half. The casts to 16 bits signed bring back
        // negative coordinates: 0xffff is read as -1, not 65535.
        const std::uint32_t xy = r.word(28 + 4 * i);
        points.push_back(
            {static_cast<std::int16_t>(xy & 0xffff), static_cast<std::int16_t>(xy >> 16)});
    }
    return points;
}

TEST(EmfCanvas, HeaderDescribesTheSavedPictureAndCountsItsRecords) {
    EmfCanvas canvas(pictureOf({800, 600}));
    canvas.rectangle({10, 10, 100, 50});
    const std::string file = finished(canvas);
    const std::vector<EmfRecord> records = emfRecords(file);
    // Header, at least one record and the end record; it also guards front() and back() below
    // against an empty list.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().type, static_cast<std::uint32_t>(U_EMR_HEADER));
    EXPECT_EQ(records.back().type, static_cast<std::uint32_t>(U_EMR_EOF));
    EXPECT_EQ(testing::emfWord(file, 40), 0x464D4520u) << "signature \" EMF\"";
    EXPECT_EQ(testing::emfWord(file, 48), file.size()) << "nBytes";
    EXPECT_EQ(testing::emfWord(file, 52), records.size()) << "nRecords";
    // A pen and a brush are in use besides the metafile's own handle 0.
    EXPECT_EQ(testing::emfWord(file, 56) & 0xffff, 3u) << "nHandles";
    // The length is given because the text contains null characters: 5 + 1 + 4 + 2 = 12. Without
    // it the string would end after the first word.
    EXPECT_EQ(testing::emfDescriptionText(file), std::string("KESTO\0save\0\0", 12));
    // The client area in hundredths of a millimetre of the reference screen:
    // 800 * 338 * 100 / 1280 and 600 * 270 * 100 / 1024.
    EXPECT_EQ(testing::emfFrame(file), (Rect{0, 0, 21125, 15820}));
    // Bounds include their last pixel, while a rectangle's right and bottom edges lie outside it:
    // 100 and 50 become 99 and 49.
    EXPECT_EQ(testing::emfBounds(file), (Rect{10, 10, 99, 49}));
    // Reference device in pixels and millimetres.
    EXPECT_EQ(testing::emfInt(file, 72), 1280);
    EXPECT_EQ(testing::emfInt(file, 80), 338);
    // Drawing is clipped to the client area.
    const auto clips = ofType(records, U_EMR_INTERSECTCLIPRECT);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(testing::emfRect(clips[0].bytes, 8), (Rect{0, 0, 800, 600}));
}

TEST(EmfCanvas, CopiedPictureIsFramedByWhatWasDrawnWithinTheClientArea) {
    EmfPicture picture = pictureOf({300, 200}, kEmfCopiedPictureName);
    // Has to be set before the canvas is built from the picture. The frame then follows the drawn
    // bounds instead of the 300 x 200 client area.
    picture.frameIsClientArea = false;
    EmfCanvas canvas(picture);
    canvas.moveTo({128, 64});
    canvas.lineTo({1000, 100}); // leaves the client area on the right
    const std::string file = finished(canvas);
    EXPECT_EQ(testing::emfDescriptionText(file), std::string("KESTO\0Copy\0\0", 12));
    // The line runs to x = 1000, but the last pixel column of a client area 300 wide is 299. The y
    // of 100 is inside the height of 200 and stays as it is.
    EXPECT_EQ(testing::emfBounds(file), (Rect{128, 64, 299, 100}));
    EXPECT_EQ(testing::emfFrame(file), hundredthsOfMillimetre({128, 64, 299, 100}, kScreen));
}

// Each edge is pixels * millimetres * 100 / device pixels, with the division last and truncating
// towards zero. In the 96-pixel case -10 * 25 * 100 / 96 is -260.4 and gives -260, where rounding
// down would give -261. A device of size zero must yield zeros and not divide by zero.
TEST(EmfCanvas, FrameIsConvertedInIntegersMultiplyingFirst) {
    struct Case {
        Rect pixels;
        EmfReferenceDevice device;
        Rect expected;
    };
    const std::vector<Case> cases = {
        // 7 * 1 * 100 / 3 = 233, where 7 * (100 / 3) would be 231.
        {{0, 0, 7, 7}, {{3, 3}, {1, 1}}, {0, 0, 233, 233}},
        {{0, 0, 850, 1100}, {{850, 1100}, {215, 279}}, {0, 0, 21500, 27900}},
        {{-10, 5, 20, 40}, {{96, 96}, {25, 25}}, {-260, 130, 520, 1041}},
        // A device without size has no millimetres to give.
        {{0, 0, 100, 100}, {{0, 0}, {0, 0}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hundredthsOfMillimetre(c.pixels, c.device), c.expected)
            << c.pixels.right << "x" << c.pixels.bottom;
    }
}

// Line segments are gathered until something ends the run: here a pen change, a moveTo and finally
// finish(). The pen change does not lose the current point, so the second polyline starts at {20,
// 20}, where the first one ended.
TEST(EmfCanvas, ConsecutiveLinesAreOnePolylineUntilTheLineStateChanges) {
    EmfCanvas canvas(pictureOf({100, 100}));
    canvas.moveTo({10, 10});
    canvas.lineTo({20, 10});
    canvas.lineTo({20, 20});
    canvas.setPen({PenStyle::Dotted, rgb(255, 0, 0)});
    canvas.lineTo({30, 30});
    canvas.moveTo({0, 0});
    canvas.lineTo({5, 5});
    const std::vector<EmfRecord> records = emfRecords(finished(canvas));
    const auto lines = ofType(records, U_EMR_POLYLINE16);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(points16(lines[0]), (std::vector<Point>{{10, 10}, {20, 10}, {20, 20}}));
    EXPECT_EQ(points16(lines[1]), (std::vector<Point>{{20, 20}, {30, 30}}));
    EXPECT_EQ(points16(lines[2]), (std::vector<Point>{{0, 0}, {5, 5}}));
    const auto pens = ofType(records, U_EMR_CREATEPEN);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].word(12), static_cast<std::uint32_t>(U_PS_SOLID));
    EXPECT_EQ(pens[1].word(12), static_cast<std::uint32_t>(U_PS_DOT));
    // Red is the lowest byte of a COLORREF, so rgb(255, 0, 0) reads as 0x0000ff.
    EXPECT_EQ(pens[1].word(24), 0x0000ffu) << "COLORREF is 0x00BBGGRR";
    EXPECT_EQ(pens[1].word(16), 0u) << "width 0: one device pixel";
}

TEST(EmfCanvas, ObjectsAreWrittenOnceAndReplacedWhenTheStateChanges) {
    EmfCanvas canvas(pictureOf({100, 100}));
    canvas.setBrush({false, rgb(0, 128, 0)});
    for (int i = 0; i < 3; ++i) {
        // The shapes differ from one pass to the next, but pen and brush do not, so three polygon
        // records share a single pen and a single brush.
        canvas.polygon({{i, 0}, {i + 5, 0}, {i + 5, 5}});
    }
    // With the flag set the brush paints nothing and is written as a null brush, whatever its
    // color.
    canvas.setBrush({true, kBlack});
    canvas.ellipse({0, 0, 10, 10});
    const std::vector<EmfRecord> records = emfRecords(finished(canvas));
    EXPECT_EQ(ofType(records, U_EMR_POLYGON16).size(), 3u);
    EXPECT_EQ(ofType(records, U_EMR_CREATEPEN).size(), 1u);
    const auto brushes = ofType(records, U_EMR_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(brushes[0].word(12), static_cast<std::uint32_t>(U_BS_SOLID));
    EXPECT_EQ(brushes[0].word(16), 0x008000u);
    EXPECT_EQ(brushes[1].word(12), static_cast<std::uint32_t>(U_BS_NULL));
    // The first brush goes once the second is selected.
    const auto deleted = ofType(records, U_EMR_DELETEOBJECT);
    ASSERT_EQ(deleted.size(), 1u);
    // Both records hold the object's handle at offset 8, which ties the deletion to the first
    // brush and not to the pen or the new brush.
    EXPECT_EQ(deleted[0].word(8), brushes[0].word(8));
    const auto ellipses = ofType(records, U_EMR_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(testing::emfRect(ellipses[0].bytes, 8), (Rect{0, 0, 10, 10}));
}

// One coordinate outside -32768..32767 is enough to move the whole polygon to the 32-bit record;
// cut to 16 bits, 70000 would come back as 4464. The point is also far outside the client area,
// yet it is written unclipped.
TEST(EmfCanvas, CoordinatesBeyondSixteenBitsUseTheFullRecords) {
    EmfCanvas canvas(pictureOf({100, 100}));
    canvas.polygon({{0, 0}, {70000, 0}, {0, 10}});
    const std::vector<EmfRecord> records = emfRecords(finished(canvas));
    EXPECT_TRUE(ofType(records, U_EMR_POLYGON16).empty());
    const auto polygons = ofType(records, U_EMR_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].word(24), 3u);
    // Points take 8 bytes here, so the x of the second one is 8 bytes past the first point at 28.
    EXPECT_EQ(polygons[0].integer(28 + 8), 70000);
}

TEST(EmfCanvas, TurnedTextCarriesItsFontAdvancesAndColors) {
    EmfCanvas canvas(pictureOf({400, 400}));
    FontSpec font;
    font.face = "Liberation Sans";
    font.height = 20;
    font.escapement = 900;
    font.weight = 700;
    font.italic = true;
    canvas.setFont(font);
    canvas.setTextColor(rgb(0, 0, 255));
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.textOut({100, 200}, "Y axis");
    // The extent is that of the text before turning: 6 * 7 wide and 20 high, in spite of the
    // escapement of 900.
    EXPECT_EQ(canvas.textExtent("Y axis"), (Size{42, 20}));
    const std::vector<EmfRecord> records = emfRecords(finished(canvas));
    const auto fonts = ofType(records, U_EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    // A negative lfHeight stands for the character height, a positive one for the cell height. The
    // font asks for a cell of 20 and the layout reports characters of 18, hence -18.
    EXPECT_EQ(fonts[0].integer(12), -18) << "lfHeight: the character height of the 20 cell";
    EXPECT_EQ(fonts[0].integer(20), 900) << "lfEscapement";
    EXPECT_EQ(fonts[0].integer(24), 900) << "lfOrientation";
    EXPECT_EQ(fonts[0].integer(28), 700) << "lfWeight";
    EXPECT_EQ(fonts[0].bytes[32], 1) << "lfItalic";
    EXPECT_EQ(fonts[0].bytes[40], 'L') << "face name";
    const auto colors = ofType(records, U_EMR_SETTEXTCOLOR);
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0].word(8), 0xff0000u);
    const auto modes = ofType(records, U_EMR_SETBKMODE);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].word(8), static_cast<std::uint32_t>(U_TRANSPARENT));
    const auto texts = ofType(records, U_EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    const EmfRecord& t = texts[0];
    // Set on its baseline, 16 below the top of the cell: turned upwards,
    // that is 16 to the right of the cell's corner at (100, 200).
    EXPECT_EQ(t.integer(36), 116);
    EXPECT_EQ(t.integer(40), 200);
    const auto aligns = ofType(records, U_EMR_SETTEXTALIGN);
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].word(8), static_cast<std::uint32_t>(U_TA_BASELINE));
    ASSERT_EQ(t.word(44), 6u) << "characters";
    // The word at 48 is the offset of the string within the record and the one at 72 that of the
    // advances. Characters are UTF-16 with the low byte first, so 'Y' is the first byte.
    EXPECT_EQ(t.bytes[t.word(48)], 'Y');
    EXPECT_EQ(t.word(t.word(72)), 7u) << "advance of the first character";
    // Advances are 4 bytes each, so the sixth is 5 * 4 = 20 bytes after the first.
    EXPECT_EQ(t.word(t.word(72) + 20), 7u) << "advance of the last character";
    // Turned a quarter counter-clockwise about its reference point: the
    // text reads upwards from (100, 200), its cell to the right.
    EXPECT_EQ(testing::emfRect(t.bytes, 8), (Rect{100, 158, 120, 200}));
}

// NOTXORPEN drawn twice in the same place restores what was there: with a black pen a pixel is
// inverted, then inverted back. The return to Copy must be recorded as well, or the second
// rectangle would still be combined with its background.
TEST(EmfCanvas, InvertingModeCombinesThePenWithWhatIsUnderIt) {
    EmfCanvas canvas(pictureOf({100, 100}));
    canvas.setMixMode(MixMode::Invert);
    canvas.rectangle({0, 0, 10, 10});
    canvas.setMixMode(MixMode::Copy);
    canvas.rectangle({0, 0, 10, 10});
    const auto rops = ofType(emfRecords(finished(canvas)), U_EMR_SETROP2);
    ASSERT_EQ(rops.size(), 2u);
    EXPECT_EQ(rops[0].word(8), static_cast<std::uint32_t>(U_R2_NOTXORPEN));
    EXPECT_EQ(rops[1].word(8), static_cast<std::uint32_t>(U_R2_COPYPEN));
}

TEST(EmfCanvas, BitmapsAreStretchedWithoutBlendingAndMirroredAsTheTargetAsks) {
    // Top row red, green; bottom row blue, white.
    const Bitmap bitmap{2, 2, {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), kWhite}};
    EmfCanvas canvas(pictureOf({100, 100}));
    // Upside down: the top row along the bottom edge, as a backdrop is put
    // along the world's yMax.
    canvas.drawBitmap(bitmap, {10, 60, 50, 20});
    const std::vector<EmfRecord> records = emfRecords(finished(canvas));
    const auto stretch = ofType(records, U_EMR_STRETCHDIBITS);
    ASSERT_EQ(stretch.size(), 1u);
    const EmfRecord& s = stretch[0];
    EXPECT_EQ(s.integer(24), 10) << "xDest";
    EXPECT_EQ(s.integer(28), 20) << "yDest";
    EXPECT_EQ(s.integer(72), 40) << "cxDest";
    EXPECT_EQ(s.integer(76), 40) << "cyDest";
    EXPECT_EQ(s.word(68), static_cast<std::uint32_t>(U_SRCCOPY));
    const std::uint32_t bits = s.word(56);
    // A DIB's first row is the bottom of the picture; mirrored, that is the
    // bitmap's top row: red, then green (blue, green, red bytes).
    EXPECT_EQ(s.bytes.substr(bits, 6), std::string("\x00\x00\xff\x00\xff\x00", 6));
    const auto modes = ofType(records, U_EMR_SETSTRETCHBLTMODE);
    ASSERT_EQ(modes.size(), 1u);
    // This mode drops surplus pixels when shrinking instead of merging them, so no colors appear
    // that the bitmap does not have.
    EXPECT_EQ(modes[0].word(8), static_cast<std::uint32_t>(U_COLORONCOLOR));
}

TEST(EmfCanvas, VectorBackdropsAreDrawnAsTheBitmapOfTheirVisiblePart) {
    EmfPicture picture = pictureOf({100, 100});
    Size askedWhole;
    Rect askedPart;
    // Notes what the canvas asks for in variables outside the lambda, to be compared once the
    // drawing is finished, and returns an opaque picture of exactly the requested size.
    picture.rasterise = [&](const std::string& svg, Size whole, const Rect& part) {
        EXPECT_EQ(svg, "<svg/>");
        askedWhole = whole;
        askedPart = part;
        return TranslucentBitmap{
            part.right - part.left, part.bottom - part.top,
            std::vector<std::uint32_t>(
                static_cast<std::size_t>((part.right - part.left) * (part.bottom - part.top)),
                0xff010203u)};
    };
    EmfCanvas canvas(picture);
    // 200 wide, from x = -50: only 100 of it lies on the client area.
    canvas.drawSvg("<svg/>", {-50, 80, 150, 20});
    // A picture that paints every pixel hides what is under it: an
    // ordinary bitmap.
    const auto stretch = ofType(emfRecords(finished(canvas)), U_EMR_STRETCHDIBITS);
    EXPECT_EQ(askedWhole, (Size{200, 60}));
    // The part is counted within the whole picture: client x 0..100 less the left edge of -50
    // gives 50..150. The height of 60 lies fully inside the client area.
    EXPECT_EQ(askedPart, (Rect{50, 0, 150, 60}));
    ASSERT_EQ(stretch.size(), 1u);
    EXPECT_EQ(stretch[0].integer(24), 0);
    EXPECT_EQ(stretch[0].integer(72), 100);
}

// A 10 x 6 picture that paints only columns 2..4 of rows 1..2: blue, but
// for a half-transparent red (premultiplied) at column 2 of row 1.
TranslucentBitmap sparsePicture() {
    TranslucentBitmap picture{10, 6, std::vector<std::uint32_t>(60, 0)};
    for (int y = 1; y < 3; ++y) {
        for (int x = 2; x < 5; ++x) {
            picture.pixels[static_cast<std::size_t>(y * 10 + x)] = 0xff0000ffu;
        }
    }
    // Row 1, column 2 is index 1 * 10 + 2 = 12. Alpha is 0x80, and the red of 0xff is scaled by it
    // to 0x80.
    picture.pixels[12] = 0x80800000u;
    return picture;
}

// Mirroring moves the painted part as well as its pixels. Upright, columns 2..4 from x = 20 cover
// 22..25; mirrored in x they are counted back from 30 and cover 25..28. The red pixel then sits at
// the right end of its row, 2 * 4 = 8 bytes in, and being in the upper row it comes after the 12
// bytes of the bottom one.
TEST(EmfCanvas, VectorBackdropsBlendOnlyWhatTheyPaintOverThePage) {
    struct Case {
        const char* name;
        Rect target;
        Rect placed;          // where the painted part lands
        std::size_t redPixel; // the red pixel's byte in the rows, bottom row first
    };
    // The painted part is 3 x 2 pixels: rows of 12 bytes.
    for (const Case& c : {Case{"upright", {20, 30, 30, 36}, {22, 31, 25, 33}, 12},
                          Case{"mirrored in x", {30, 30, 20, 36}, {25, 31, 28, 33}, 12 + 8},
                          Case{"mirrored in y", {20, 36, 30, 30}, {22, 33, 25, 35}, 0},
                          Case{"mirrored in both", {30, 36, 20, 30}, {25, 33, 28, 35}, 8}}) {
        SCOPED_TRACE(c.name);
        EmfPicture picture = pictureOf({100, 100});
        // Returns the picture upright in every case, so the mirroring checked below is the
        // canvas's own work.
        picture.rasterise = [](const std::string&, Size, const Rect&) { return sparsePicture(); };
        EmfCanvas canvas(picture);
        canvas.drawSvg("<svg/>", c.target);
        const std::string file = finished(canvas);
        const std::vector<EmfRecord> records = emfRecords(file);
        EXPECT_TRUE(ofType(records, U_EMR_STRETCHDIBITS).empty());
        const auto blended = ofType(records, U_EMR_ALPHABLEND);
        ASSERT_EQ(blended.size(), 1u);
        const EmfRecord& b = blended[0];
        EXPECT_EQ(testing::emfRect(b.bytes, 8),
                  (Rect{c.placed.left, c.placed.top, c.placed.right - 1, c.placed.bottom - 1}));
        EXPECT_EQ(testing::emfBounds(file), testing::emfRect(b.bytes, 8));
        EXPECT_EQ(b.integer(24), c.placed.left) << "xDest";
        EXPECT_EQ(b.integer(28), c.placed.top) << "yDest";
        EXPECT_EQ(b.integer(32), 3) << "cxDest";
        EXPECT_EQ(b.integer(36), 2) << "cyDest";
        EXPECT_EQ(b.integer(100), 3) << "cxSrc";
        EXPECT_EQ(b.integer(104), 2) << "cySrc";
        // Source over, no constant alpha, the pixels' own alpha.
        EXPECT_EQ(b.bytes.substr(40, 4), std::string("\x00\x00\xff\x01", 4));
        const std::uint32_t info = b.word(84);
        EXPECT_EQ(b.integer(info + 4), 3) << "biWidth";
        // A positive height means the rows are stored bottom first, which the byte positions in
        // the table rely on.
        EXPECT_EQ(b.integer(info + 8), 2) << "biHeight";
        EXPECT_EQ(b.word(info + 12) >> 16, 32u) << "biBitCount";
        const std::string rows = b.bytes.substr(b.word(92), b.word(96));
        ASSERT_EQ(rows.size(), 24u);
        // Blue, green, red, alpha.
        EXPECT_EQ(rows.substr(c.redPixel, 4), std::string("\x00\x00\x80\x80", 4));
        // The red pixel's red and alpha are the only bytes of this value, so two of them mean it
        // was written once and not repeated in another place.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\x80'), 2);
        // Looks at a neighbour that must be opaque blue: the first pixel, or the second where the
        // first is the red one.
        EXPECT_EQ(rows.substr(c.redPixel == 0 ? 4 : 0, 4), std::string("\xff\x00\x00\xff", 4));
    }
}

TEST(EmfCanvas, VectorBackdropThatPaintsNothingWritesNoBitmap) {
    EmfPicture picture = pictureOf({100, 100});
    picture.rasterise = [](const std::string&, Size, const Rect& part) {
        return TranslucentBitmap{
            part.right - part.left, part.bottom - part.top,
            std::vector<std::uint32_t>(
                static_cast<std::size_t>((part.right - part.left) * (part.bottom - part.top)), 0)};
    };
    EmfCanvas canvas(picture);
    canvas.drawSvg("<svg/>", {10, 10, 60, 60});
    const std::string file = finished(canvas);
    const std::vector<EmfRecord> records = emfRecords(file);
    EXPECT_TRUE(ofType(records, U_EMR_ALPHABLEND).empty());
    EXPECT_TRUE(ofType(records, U_EMR_STRETCHDIBITS).empty());
    // Bounds include their last pixel, so an empty area needs a right and bottom edge one less
    // than left and top. A picture with alpha 0 throughout must not widen them.
    EXPECT_EQ(testing::emfBounds(file), (Rect{0, 0, -1, -1})) << "nothing drawn";
}

// Passes a mixed drawing through another reader of the format, which catches records that match
// the offsets above but do not hold together as a file.
TEST(EmfCanvas, EveryKindOfRecordIsReadByLibemf2svg) {
    EmfPicture picture = pictureOf({200, 200});
    EmfCanvas canvas(picture);
    canvas.moveTo({0, 0});
    canvas.lineTo({100, 100});
    canvas.setBrush({false, rgb(200, 0, 0)});
    canvas.polygon({{10, 10}, {50, 10}, {30, 40}});
    canvas.rectangle({60, 60, 90, 90});
    canvas.ellipse({100, 100, 140, 130});
    canvas.textOut({20, 150}, "c=1.0e+02");
    canvas.drawBitmap({1, 1, {kBlack}}, {150, 10, 190, 50});
    const std::string svg = testing::emfToSvg(finished(canvas));
    ASSERT_FALSE(svg.empty());
    // The label is looked for as well as its element, since a text element could be there with the
    // wrong characters.
    for (const char* element : {"<path", "<ellipse", "<text", "<image", "c=1.0e+02"}) {
        EXPECT_NE(svg.find(element), std::string::npos) << element;
    }
}

} // namespace
} // namespace wysk
