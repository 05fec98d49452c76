/*
 * Turns the bytes of a BMP file into a palette, a bit depth and a pixel array. Control runs
 * straight through readDib: header, depth, colour table and row space are checked in that order,
 * each step relying on the bounds the one before has proved, and only then is the whole file given
 * to Qt. The palette is read from the bytes directly, while the pixels come from Qt's decoded
 * image. The helpers share no state, and a failure travels back as a Status carrying one of two
 * messages.
 */
#include "frontend/plot/dib_reader.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <limits>

namespace wysk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Compression kinds of an information header.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
// The three colour masks that follow a 40-byte header with bit fields.
constexpr std::size_t kBitFieldMasksSize = 12;

// Little-endian and without a bounds check: the caller must know that at + 1, or at + 3 for u32,
// lies inside b.
std::uint32_t u16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

Status couldNotLoad() {
    return Status::failure(kCouldntLoadDibMessage);
}

// Width and height are held in 64 bits, so a height can be negated without overflow.
struct DibHeader {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: top row first
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    bool core() const { return size == kCoreHeaderSize; }
};

Result<DibHeader> readHeader(std::span<const unsigned char> dib) {
    if (dib.size() < 4) {
        return couldNotLoad();
    }
    DibHeader h;
    h.size = u32(dib, 0);
    // Only a size of exactly 12 means a core header, so sizes 13 to 39 fail the next test. That
    // test also keeps the fixed offsets below, the last of them bytes 32 to 35, inside dib.
    const std::uint32_t needed = h.core() ? kCoreHeaderSize : kInfoHeaderSize;
    if (h.size < needed || h.size > dib.size()) {
        return couldNotLoad();
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (h.core()) {
        width = u16(dib, 4);
        height = u16(dib, 6);
        h.bitCount = u16(dib, 10);
    } else {
        width = u32(dib, 4);
        height = u32(dib, 8);
        h.bitCount = u16(dib, 14);
        h.compression = u32(dib, 16);
        h.imageSize = u32(dib, 20);
        h.colorsUsed = u32(dib, 32);
    }
    constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // A negative height is a top-down bitmap, not a large one; the most
    // negative has no positive counterpart.
    const bool topDown = height > kLargest && height != kLargest + 1;
    // Both sides are still unsigned here, so a negative width shows up as a value above kLargest.
    if (width > kLargest || (height > kLargest && !topDown)) {
        return Result<DibHeader>::failure(kDibTooLargeMessage);
    }
    h.width = width;
    // Two's complement negation: 0xFFFFFFF6 becomes 9 + 1 = 10 and is stored as -10.
    h.height =
        topDown ? -static_cast<std::int64_t>(~height + 1) : static_cast<std::int64_t>(height);
    return h;
}

// A stated count is returned uncapped; readDib must hold it against the bytes present before using
// it.
std::size_t colorCount(const DibHeader& h) {
    if (!h.core() && h.colorsUsed != 0) {
        return h.colorsUsed;
    }
    switch (h.bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool knownDepth(std::uint32_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// Whether the pixel rows of h fit in available bytes.
bool rowsFit(const DibHeader& h, std::size_t available) {
    // Run-length rows have no length that follows from the width, so the size stated in the header
    // is compared instead.
    if (h.compression == kRle8 || h.compression == kRle4) {
        return h.imageSize <= available;
    }
    // Rounds the bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // = 8 words, 32 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(h.height < 0 ? -h.height : h.height);
    // Zero rows are let through first, which also avoids a division by zero.
    return rows == 0 || rowBytes <= available / rows;
}

Bitmap toBitmap(const QImage& decoded) {
    // After this conversion each pixel is one 32-bit QRgb, which the cast of the scan line below
    // depends on.
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap;
    bitmap.width = image.width();
    bitmap.height = image.height();
    bitmap.pixels.reserve(static_cast<std::size_t>(bitmap.width) *
                          static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Clears the top byte, which Qt fills with 0xff in this format.
            bitmap.pixels.push_back(row[x] & 0x00ffffffu);
        }
    }
    return bitmap;
}

} // namespace

Result<DibPicture> readDib(std::span<const unsigned char> file) {
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return couldNotLoad();
    }
    const std::span<const unsigned char> dib = file.subspan(kFileHeaderSize);
    const Result<DibHeader> header = readHeader(dib);
    if (!header) {
        return header.status();
    }
    const DibHeader& h = *header;
    if (!knownDepth(h.bitCount)) {
        return couldNotLoad();
    }
    // The colour table follows the header (and the colour masks of a
    // 40-byte header with bit fields).
    std::size_t tableStart = h.size;
    if (h.size == kInfoHeaderSize && h.compression == kBitFields) {
        tableStart += kBitFieldMasksSize;
    }
    const std::size_t entrySize = h.core() ? 3 : 4;
    const std::size_t count = colorCount(h);
    // The first test keeps the subtraction from wrapping below zero. Together they bound the
    // reserve and the entry reads by the file's real length.
    if (tableStart > dib.size() || count > (dib.size() - tableStart) / entrySize) {
        return couldNotLoad();
    }
    DibPicture picture;
    picture.bitsPerPixel = static_cast<int>(h.bitCount);
    picture.palette.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = tableStart + i * entrySize;
        picture.palette.push_back(rgb(dib[at + 2], dib[at + 1], dib[at]));
    }
    // The rows start where the file header says, or right after the table
    // when that offset points into the headers.
    const std::size_t tableEnd = kFileHeaderSize + tableStart + count * entrySize;
    // This offset counts from the start of the file, hence file and not dib. With a 40-byte header
    // and 256 colours the table ends at 14 + 40 + 1024 = 1078, and a smaller offset is raised to
    // that.
    const std::size_t offset = u32(file, 10);
    const std::size_t rowsStart = offset >= tableEnd ? offset : tableEnd;
    if (rowsStart > file.size() || !rowsFit(h, file.size() - rowsStart)) {
        return couldNotLoad();
    }
    // fromRawData wraps the caller's bytes without copying them; they are needed only until
    // fromData has decoded the image.
    const QImage image =
        QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                 static_cast<qsizetype>(file.size())),
                         "BMP");
    if (image.isNull()) {
        return couldNotLoad();
    }
    picture.bitmap = toBitmap(image);
    return picture;
}

} // namespace wysk
