/*
 * Checks readDib against BMP files built byte by byte in memory. BmpFile::bytes() turns a short
 * description into a whole file, so a case can put the stored rows next to the picture expected
 * from them. One table of cases holds files that must be read, with their pixels and palette size.
 * The other holds cut, altered or impossible files, each with the message readDib must refuse it
 * with.
 */
#include "frontend/plot/dib_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wysk {
namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as BMP stores its numbers: 0x0102 is appended as 02 01. Bits above the lowest 16
// are dropped.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

// The low half goes first, so the whole value is little-endian too: 40 is appended as 40, 0, 0, 0.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A BMP file as a writer lays it out: file header, information or core
// header, colour table, then the rows in file order, each padded to 4 bytes.
struct BmpFile {
    // The cases fill these fields by position, so a change of their order must be carried into
    // each BmpFile{...} below.
    bool core = false;
    std::uint32_t bitCount = 24;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows from the top
    std::uint32_t colorsUsed = 0;
    std::vector<Color> table;
    std::vector<Bytes> rows; // unpadded, in file order

    Bytes bytes() const {
        const std::uint32_t headerSize = core ? 12 : 40;
        // A core header is followed by 3-byte colour entries, an information header by 4-byte
        // ones.
        const std::uint32_t tableSize = static_cast<std::uint32_t>(table.size()) * (core ? 3 : 4);
        Bytes b = {'B', 'M'};
        put32(b, 0); // file size, patched below
        put32(b, 0);
        // Offset of the pixels from the start of the file: 14 bytes of file header, then the
        // header and the table. With 256 colours and a 40-byte header that is 14 + 40 + 1024 =
        // 1078.
        put32(b, 14 + headerSize + tableSize);
        put32(b, headerSize);
        if (core) {
            // A core header has 16-bit sizes and no colours-used field, so colorsUsed has no
            // effect here.
            put16(b, static_cast<std::uint32_t>(width));
            put16(b, static_cast<std::uint32_t>(height));
            put16(b, 1);
            put16(b, bitCount);
        } else {
            // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE
            // and reads back as -2.
            put32(b, static_cast<std::uint32_t>(width));
            put32(b, static_cast<std::uint32_t>(height));
            put16(b, 1);
            put16(b, bitCount);
            // Compression, image size, the two resolutions, colours used and important colours: 24
            // bytes that bring the header to 40.
            for (const std::uint32_t v : {0U, 0U, 2835U, 2835U, colorsUsed, 0U}) {
                put32(b, v);
            }
        }
        // BMP entries are stored blue, green, red, so this relies on Color keeping blue in its
        // lowest byte.
        for (const Color c : table) {
            b.push_back(static_cast<unsigned char>(c & 0xff));
            b.push_back(static_cast<unsigned char>((c >> 8) & 0xff));
            b.push_back(static_cast<unsigned char>((c >> 16) & 0xff));
            if (!core) {
                b.push_back(0);
            }
        }
        for (const Bytes& row : rows) {
            b.insert(b.end(), row.begin(), row.end());
            // The outer % 4 keeps a full row from getting four extra bytes: a row of 3 bytes gets
            // 1, a row of 4 gets none.
            b.resize(b.size() + (4 - row.size() % 4) % 4, 0);
        }
        const auto size = static_cast<std::uint32_t>(b.size());
        // The total is known only now, so it replaces the zeros at bytes 2 to 5, low byte first.
        for (int i = 0; i < 4; ++i) {
            b[2 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (8 * i));
        }
        return b;
    }
};

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

std::vector<Color> greys(int count) {
    std::vector<Color> table;
    for (int i = 0; i < count; ++i) {
        table.push_back(rgb(i, i, i));
    }
    return table;
}

struct ReadCase {
    const char* name;
    Bytes file;
    Bitmap picture; // top row first
    std::size_t paletteSize = 0;
};

// In the 1-bit case the stored bytes 0x40 and 0x80 start with the bits 01 and 10. The second is
// the top row, so the picture reads white, black, then black, white.
std::vector<ReadCase> readableCases() {
    std::vector<ReadCase> cases;
    // 1 bit: rows bottom first; the top row is white, black.
    cases.push_back({"1-bit",
                     BmpFile{false, 1, 2, 2, 0, {kBlack, kWhite}, {{0x40}, {0x80}}}.bytes(),
                     {2, 2, {kWhite, kBlack, kBlack, kWhite}},
                     2});
    std::vector<Color> sixteen = greys(16);
    sixteen[1] = kRed;
    sixteen[2] = kGreen;
    // The high half of a byte is the left pixel: 0x12, 0x00 gives the indices 1, 2, 0, and the
    // last half byte lies outside the width of 3.
    cases.push_back({"4-bit",
                     BmpFile{false, 4, 3, 1, 0, sixteen, {{0x12, 0x00}}}.bytes(),
                     {3, 1, {kRed, kGreen, rgb(0, 0, 0)}},
                     16});
    cases.push_back({"8-bit with its colors-used count",
                     BmpFile{false, 8, 3, 1, 3, {kRed, kGreen, kBlue}, {{2, 1, 0}}}.bytes(),
                     {3, 1, {kBlue, kGreen, kRed}},
                     3});
    cases.push_back({"8-bit without a count has 256 colours",
                     BmpFile{false, 8, 2, 1, 0, greys(256), {{7, 200}}}.bytes(),
                     {2, 1, {rgb(7, 7, 7), rgb(200, 200, 200)}},
                     256});
    cases.push_back({"24-bit, no palette",
                     BmpFile{false, 24, 1, 2, 0, {}, {{0, 0, 255}, {255, 0, 0}}}.bytes(),
                     {1, 2, {kBlue, kRed}},
                     0});
    // Pixels are blue, green, red and an unused byte, so 10, 20, 30, 0 is rgb(30, 20, 10).
    cases.push_back({"32-bit, no palette",
                     BmpFile{false, 32, 2, 1, 0, {}, {{0, 255, 0, 0, 10, 20, 30, 0}}}.bytes(),
                     {2, 1, {kGreen, rgb(30, 20, 10)}},
                     0});
    cases.push_back({"core header, 3-byte colour entries",
                     BmpFile{true, 8, 2, 1, 0, greys(256), {{3, 250}}}.bytes(),
                     {2, 1, {rgb(3, 3, 3), rgb(250, 250, 250)}},
                     256});
    // Same rows as the 24-bit case above, but the negative height turns the expected picture over.
    cases.push_back({"top-down 24-bit keeps its first row on top",
                     BmpFile{false, 24, 1, -2, 0, {}, {{0, 0, 255}, {255, 0, 0}}}.bytes(),
                     {1, 2, {kRed, kBlue}},
                     0});
    return cases;
}

TEST(DibReader, ReadsEachDepthWithItsPalette) {
    for (const ReadCase& c : readableCases()) {
        SCOPED_TRACE(c.name);
        const Result<DibPicture> read = readDib(c.file);
        // Must stop the test here, since the lines below use the value of the result.
        ASSERT_TRUE(read.ok()) << read.message();
        EXPECT_EQ(read->bitmap, c.picture);
        EXPECT_EQ(read->palette.size(), c.paletteSize);
    }
}

TEST(DibReader, PaletteEntriesAreTheColourTable) {
    const Result<DibPicture> read =
        readDib(BmpFile{false, 8, 1, 1, 3, {kRed, kGreen, rgb(1, 2, 3)}, {{0}}}.bytes());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->palette, (std::vector<Color>{kRed, kGreen, rgb(1, 2, 3)}));
}

struct RefusedCase {
    const char* name;
    Bytes file;
    const char* message;
};

// Takes its own copy, so one good file serves many cases. The offset must lie inside the file.
Bytes withByte(Bytes b, std::size_t at, unsigned char value) {
    b[at] = value;
    return b;
}

Bytes shortened(Bytes b, std::size_t by) {
    b.resize(b.size() - by);
    return b;
}

std::vector<RefusedCase> refusedCases() {
    // 54 bytes of headers and four rows of 12 bytes, 102 in all. The byte offsets below count from
    // the file start: header size at 14, width at 18, height at 22, depth at 28.
    const Bytes good =
        BmpFile{false, 24, 4, 4, 0, {}, {Bytes(12), Bytes(12), Bytes(12), Bytes(12)}}.bytes();
    const Bytes indexed = BmpFile{false, 8, 2, 2, 0, greys(256), {{0, 1}, {1, 0}}}.bytes();
    // Changing one byte alters a larger number: 0x10 at byte 15 makes the header size 40 + 4096,
    // and 1 at byte 19 makes the width 4 + 256. The last two files have no pixel rows either, yet
    // expect the message about size, so that check has to come before the one for missing rows.
    std::vector<RefusedCase> cases = {
        {"empty", {}, kCouldntLoadDibMessage},
        {"13 bytes", Bytes(good.begin(), good.begin() + 13), kCouldntLoadDibMessage},
        {"not BM", withByte(good, 1, 'X'), kCouldntLoadDibMessage},
        {"file header only", Bytes(good.begin(), good.begin() + 14), kCouldntLoadDibMessage},
        {"header longer than the file", withByte(good, 15, 0x10), kCouldntLoadDibMessage},
        {"header size below 40", withByte(good, 14, 20), kCouldntLoadDibMessage},
        {"depth 7", withByte(good, 28, 7), kCouldntLoadDibMessage},
        {"last pixel row cut off", shortened(good, 12), kCouldntLoadDibMessage},
        {"one pixel byte short", shortened(good, 1), kCouldntLoadDibMessage},
        {"colour table cut off", Bytes(indexed.begin(), indexed.begin() + 54 + 100),
         kCouldntLoadDibMessage},
        {"height lies about the rows", withByte(good, 22, 40), kCouldntLoadDibMessage},
        {"width lies about the rows", withByte(good, 19, 1), kCouldntLoadDibMessage},
        {"colors-used count larger than the file",
         BmpFile{false, 8, 1, 1, 100000, greys(4), {{0}}}.bytes(), kCouldntLoadDibMessage},
        {"negative width", BmpFile{false, 24, -4, 4, 0, {}, {}}.bytes(), kDibTooLargeMessage},
        {"height 2^31", BmpFile{false, 24, 4, INT32_MIN, 0, {}, {}}.bytes(), kDibTooLargeMessage},
    };
    return cases;
}

TEST(DibReader, RefusesWhatIsNoBitmapOrDoesNotFitInTheFile) {
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.name);
        const Result<DibPicture> read = readDib(c.file);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.message(), c.message);
    }
}

} // namespace
} // namespace wysk
