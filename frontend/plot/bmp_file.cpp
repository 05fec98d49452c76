/*
 * Turns an image into the bytes of an 8-bit Windows bitmap, built in memory from front to back.
 * The image is first reduced to a fixed color table; then the headers, that same table and the
 * pixel rows are appended in file order. Pixels are stored as table indices, so the table used for
 * the conversion and the one written must be identical.
 */
#include "frontend/plot/bmp_file.h"

#include <QColor>
#include <QImage>
#include <QList>

#include <cstdint>

#include "frontend/plot/class_colors.h"

namespace wysk {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kTableEntries = 256;
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kTableEntries * 4;

QList<QRgb> colorTable() {
    QList<QRgb> table;
    table.reserve(kTableEntries);
    for (const Color c : classColors) {
        table.append(qRgb(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                          static_cast<int>(c & 0xff)));
    }
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                table.append(qRgb(51 * r, 51 * g, 51 * b));
            }
        }
    }
    // Greys between the cube's steps, for the edges of smoothed text.
    while (table.size() < kTableEntries) {
        // The 20 class colors and 216 cube colors fill entries 0 to 235, so the first grey comes
        // at size 236 as 12 * 1 = 12 and the last at size 255 as 12 * 20 = 240.
        const int grey = 12 * static_cast<int>(table.size() - 235);
        table.append(qRgb(grey, grey, grey));
    }
    return table;
}

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

std::vector<unsigned char> bmpFileBytes(const QImage& image) {
    const QList<QRgb> table = colorTable();
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, table, Qt::AvoidDither);
    const auto width = static_cast<std::uint32_t>(indexed.width());
    const auto height = static_cast<std::uint32_t>(indexed.height());
    // Rounds a row up to whole 32-bit units: width 5 gives (40 + 31) & ~31 = 64 bits, or 8 bytes,
    // of which 3 are padding.
    const std::uint32_t rowBytes = ((width * 8 + 31) & ~31u) / 8;
    const std::uint32_t imageSize = rowBytes * height;

    std::vector<unsigned char> out;
    out.reserve(kPixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, kPixelOffset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, kPixelOffset);
    put32(out, kInfoHeaderSize);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    // Zero colors used stands for the full 256 entries at 8 bits per pixel.
    put32(out, 0);
    put32(out, 0);
    for (const QRgb c : table) {
        out.push_back(static_cast<unsigned char>(qBlue(c)));
        out.push_back(static_cast<unsigned char>(qGreen(c)));
        out.push_back(static_cast<unsigned char>(qRed(c)));
        out.push_back(0);
    }
    // A positive height in the header means bottom-up rows, hence the countdown.
    for (int y = indexed.height() - 1; y >= 0; --y) {
        const uchar* row = indexed.constScanLine(y);
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), rowBytes - width, 0);
    }
    return out;
}

} // namespace wysk
