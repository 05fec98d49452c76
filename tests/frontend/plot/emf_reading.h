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

inline std::vector<std::uint32_t> emfTypes(const std::vector<EmfRecord>& records) {
    std::vector<std::uint32_t> types;
    for (const EmfRecord& r : records) {
        types.push_back(r.type);
    }
    return types;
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

// The share of pixels whose color differs by more than tolerance in any
// channel; 1 when the sizes differ.
inline double differingShare(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size() || a.isNull()) {
        return 1.0;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance ||
                std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance) {
                ++differing;
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

} // namespace wysk::testing
