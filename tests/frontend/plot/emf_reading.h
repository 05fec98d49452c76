#pragma once
// Reading enhanced metafiles back in the tests: the records one by one, the
// header's fields, and the picture as libemf2svg converts it and
// QSvgRenderer draws it (as another program would show the file).

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/plot/canvas.h"

namespace wysk::testing {

inline std::uint32_t emfWord(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

inline std::int32_t emfInt(const std::string& bytes, std::size_t at) {
    return static_cast<std::int32_t>(emfWord(bytes, at));
}

struct EmfRecord {
    std::uint32_t type = 0;
    std::string bytes; // the whole record
    std::uint32_t word(std::size_t at) const { return emfWord(bytes, at); }
    std::int32_t integer(std::size_t at) const { return emfInt(bytes, at); }
};

// The records in file order; empty when a record's size does not fit.
inline std::vector<EmfRecord> emfRecords(const std::string& file) {
    std::vector<EmfRecord> records;
    std::size_t at = 0;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = emfWord(file, at + 4);
        if (size < 8 || size % 4 != 0 || at + size > file.size()) {
            return {};
        }
        records.push_back({emfWord(file, at), file.substr(at, size)});
        at += size;
    }
    return at == file.size() ? records : std::vector<EmfRecord>{};
}

// Header fields.
inline Rect emfRect(const std::string& bytes, std::size_t at) {
    return {emfInt(bytes, at), emfInt(bytes, at + 4), emfInt(bytes, at + 8),
            emfInt(bytes, at + 12)};
}
inline Rect emfBounds(const std::string& file) {
    return emfRect(file, 8);
}
inline Rect emfFrame(const std::string& file) {
    return emfRect(file, 24);
}
// The description as UTF-16 units, narrowed (the names are ASCII).
inline std::string emfDescriptionText(const std::string& file) {
    const std::uint32_t count = emfWord(file, 60);
    const std::uint32_t offset = emfWord(file, 64);
    std::string text;
    for (std::uint32_t i = 0; i < count; ++i) {
        text += static_cast<char>(file[offset + 2 * i]);
    }
    return text;
}

// The SVG that libemf2svg makes of the file, or empty when it refuses it.
inline std::string emfToSvg(const std::string& file) {
    std::string copy = file;
    generatorOptions options{};
    char empty[] = "";
    options.nameSpace = empty;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t length = 0;
    const int ok = emf2svg(copy.data(), copy.size(), &out, &length, &options);
    std::string svg = ok != 0 && out != nullptr ? std::string(out, length) : std::string();
    std::free(out);
    return svg;
}

// The metafile drawn on a white page of the given size: libemf2svg's SVG
// covers the header's bounds, so it is placed there (and clipped to them,
// which QSvgRenderer does not do by itself).
inline QImage emfPicture(const std::string& file, Size page) {
    QImage image(page.width, page.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string svg = emfToSvg(file);
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid()) {
        return {};
    }
    const Rect b = emfBounds(file);
    const QRectF at(b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1);
    QPainter painter(&image);
    painter.setClipRect(at);
    renderer.render(&painter, at);
    return image;
}

// The picture averaged over blocks of block x block pixels: a line drawn
// one pixel wide in black and one drawn two pixels wide in grey (by an
// anti-aliasing renderer) average alike, a line in the wrong place does not.
inline QImage blockAverages(const QImage& image, int block) {
    const QImage in = image.convertToFormat(QImage::Format_RGB32);
    QImage out(in.width() / block, in.height() / block, QImage::Format_RGB32);
    for (int by = 0; by < out.height(); ++by) {
        for (int bx = 0; bx < out.width(); ++bx) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int y = by * block; y < (by + 1) * block; ++y) {
                for (int x = bx * block; x < (bx + 1) * block; ++x) {
                    const QRgb p = in.pixel(x, y);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            const int n = block * block;
            out.setPixel(bx, by, qRgb(r / n, g / n, b / n));
        }
    }
    return out;
}

// Of the 4 x 4 blocks drawn (not white) in either picture, the share whose
// average color differs by more than tolerance in a channel. 1 when the
// sizes differ.
inline double differingBlocks(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size() || a.isNull()) {
        return 1.0;
    }
    const QImage x = blockAverages(a, 4);
    const QImage y = blockAverages(b, 4);
    long drawn = 0;
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if ((p & 0xffffffu) == 0xffffffu && (q & 0xffffffu) == 0xffffffu) {
                continue;
            }
            ++drawn;
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                ++differing;
            }
        }
    }
    return drawn == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(drawn);
}

} // namespace wysk::testing
