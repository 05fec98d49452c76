/*
 * Turns a drawing callback into the bytes of a picture file and writes them to disk. exportPicture
 * lays out the view and wraps its drawing in a callback; writePictureFile settles the format;
 * pictureBytes rejects an empty size and hands over to the function for that format. Raster, SVG
 * and PDF output run the callback on a QtCanvas over a QPainter, while EMF uses an EmfCanvas. The
 * file is written only after all its bytes exist, and the callback's message travels back
 * separately through notice.
 */
#include "frontend/plot/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "frontend/model/atomic_file.h"
#include "frontend/model/input_limits.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/bmp_file.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/qt_emf_services.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Logical page units are hundredths of an inch; the vector files keep that
// size on paper.
constexpr int kUnitsPerInch = 100;

// The result keeps its dot, so "map.PNG" gives ".png", and a name without an extension gives an
// empty string. The lambda takes unsigned char because tolower is undefined for negative values.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Draws on painter from the page origin, clipped to the client area; the
// canvas goes before the painter ends, as it draws its last polyline then.
std::string drawWithPainter(QPainter& painter, const PictureDrawing& draw, Size client) {
    // The clip is in logical units under the painter's current transform, so any scaling has to be
    // set before this call.
    painter.setClipRect(QRect(0, 0, client.width, client.height));
    QtCanvas canvas(painter);
    return draw(canvas);
}

std::string bytesOf(const QByteArray& bytes) {
    // The length is passed explicitly because picture data may contain zero bytes, at which a
    // plain C string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Result<std::string> rasterBytes(bool png, const PictureDrawing& draw, const PictureTarget& target,
                                std::string& notice) {
    // The bitmap is held whole while it is drawn: its sides are bounded
    // before any storage is taken for it.
    const double scale = target.scale > 0.0 ? target.scale : 1.0;
    // The sides are compared as doubles, before pictureImage converts them to int, so a huge scale
    // is refused rather than overflowing. A client area of 850 by 1100 at scale 2 is checked as
    // 1700 by 2200. The fallback to scale 1 must match the one in pictureImage, or the size
    // checked would not be the size allocated.
    const double width = std::round(target.clientSize.width * scale);
    const double height = std::round(target.clientSize.height * scale);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        const std::string side = std::to_string(kMaxPictureSide);
        return Result<std::string>::failure(
            "a picture of " + std::to_string(static_cast<long long>(width)) + "x" +
            std::to_string(static_cast<long long>(height)) +
            " pixels is larger than the largest bitmap, " + side + "x" + side + " pixels");
    }
    const QImage image = pictureImage(draw, target, &notice);
    if (image.isNull()) {
        return Result<std::string>::failure("not enough memory for a picture of " +
                                            std::to_string(target.clientSize.width) + "x" +
                                            std::to_string(target.clientSize.height) + " pixels");
    }
    if (!png) {
        const std::vector<unsigned char> bmp = bmpFileBytes(image);
        return std::string(bmp.begin(), bmp.end());
    }
    QByteArray bytes;
    // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return Result<std::string>::failure(writer.errorString().toStdString());
    }
    return bytesOf(bytes);
}

Result<std::string> svgBytes(const PictureDrawing& draw, const PictureTarget& target,
                             std::string& notice) {
    const Size client = target.clientSize;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(client.width, client.height));
    generator.setViewBox(QRect(0, 0, client.width, client.height));
    // At 100 units to the inch, a client width of 850 comes out 8.5 inches wide.
    generator.setResolution(kUnitsPerInch);
    generator.setTitle(QString::fromStdString(target.emfPictureName));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return Result<std::string>::failure("the SVG drawing could not be started");
    }
    notice = drawWithPainter(painter, draw, client);
    // Ending the painter makes the generator complete the document, so the bytes may be read only
    // after this.
    painter.end();
    return bytesOf(bytes);
}

Result<std::string> pdfBytes(const PictureDrawing& draw, const PictureTarget& target,
                             std::string& notice) {
    const Size client = target.clientSize;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kUnitsPerInch);
    // Without margins the drawing's origin is the corner of the paper, and the whole client area
    // fits on the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The page takes the size of the client area: 850 by 1100 units become 8.5 by 11 inches.
    writer.setPageSize(QPageSize(QSizeF(static_cast<double>(client.width) / kUnitsPerInch,
                                        static_cast<double>(client.height) / kUnitsPerInch),
                                 QPageSize::Inch));
    writer.setTitle(QString::fromStdString(target.emfPictureName));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return Result<std::string>::failure("the PDF drawing could not be started");
    }
    notice = drawWithPainter(painter, draw, client);
    // As with SVG, the document is complete only once the painter has ended.
    painter.end();
    return bytesOf(bytes);
}

Result<std::string> emfBytes(const PictureDrawing& draw, const PictureTarget& target,
                             std::string& notice) {
    EmfPicture picture;
    picture.pictureName = target.emfPictureName;
    picture.clientSize = target.clientSize;
    picture.reference = target.reference;
    picture.frameIsClientArea = target.emfFrameIsClientArea;
    // No QPainter takes part here, so text measuring and SVG rasterising are supplied to the
    // canvas as functions.
    picture.measure = qtTextLayout;
    picture.rasterise = qtSvgBitmap;
    EmfCanvas canvas(picture);
    notice = draw(canvas);
    return canvas.finish();
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".png") {
        return PictureFormat::Png;
    }
    if (ext == ".bmp") {
        return PictureFormat::Bmp;
    }
    if (ext == ".svg") {
        return PictureFormat::Svg;
    }
    if (ext == ".pdf") {
        return PictureFormat::Pdf;
    }
    if (ext == ".emf") {
        return PictureFormat::Emf;
    }
    return std::nullopt;
}

QImage pictureImage(const PictureDrawing& draw, const PictureTarget& target, std::string* notice) {
    const Size client = target.clientSize;
    // The comparison also turns a NaN scale into 1, as it is false for NaN.
    const double scale = target.scale > 0.0 ? target.scale : 1.0;
    QImage image(static_cast<int>(std::lround(client.width * scale)),
                 static_cast<int>(std::lround(client.height * scale)), QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    // A new QImage has undefined contents, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    if (scale != 1.0) {
        // With this transform the callback keeps drawing in client units: at scale 2, the point
        // (10, 20) lands on pixel (20, 40) and the layout stays the same.
        painter.scale(scale, scale);
    }
    const std::string shown = drawWithPainter(painter, draw, client);
    if (notice != nullptr) {
        *notice = shown;
    }
    return image;
}

Result<std::string> pictureBytes(PictureFormat format, const PictureDrawing& draw,
                                 const PictureTarget& target, std::string* notice) {
    const Size client = target.clientSize;
    if (client.width <= 0 || client.height <= 0) {
        return Result<std::string>::failure("the picture size " + std::to_string(client.width) +
                                            "x" + std::to_string(client.height) + " is empty");
    }
    std::string shown;
    // The format functions need a string to write to, whereas the caller's notice may be null;
    // shown stands between them. It stays empty if the drawing never started, and is copied out
    // below on failure as well as on success.
    Result<std::string> bytes = [&]() -> Result<std::string> {
        switch (format) {
        case PictureFormat::Png:
        case PictureFormat::Bmp:
            return rasterBytes(format == PictureFormat::Png, draw, target, shown);
        case PictureFormat::Svg:
            return svgBytes(draw, target, shown);
        case PictureFormat::Pdf:
            return pdfBytes(draw, target, shown);
        case PictureFormat::Emf:
            return emfBytes(draw, target, shown);
        }
        // Reached only by a value outside the enumerators, since each of them returns above.
        return Result<std::string>::failure("unknown picture format");
    }();
    if (notice != nullptr) {
        *notice = shown;
    }
    return bytes;
}

Status writePictureFile(const std::string& path, const PictureDrawing& draw,
                        const PictureTarget& target, std::string* notice) {
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        return Status::failure("Not able to create file.\n" + path + ": unknown picture format \"" +
                               lowerExtension(path) + "\" (use .png, .bmp, .svg, .pdf or .emf)");
    }
    return writePictureFile(path, *format, draw, target, notice);
}

Status writePictureFile(const std::string& path, PictureFormat format, const PictureDrawing& draw,
                        const PictureTarget& target, std::string* notice) {
    // Drawing finishes in memory first, so a failure here returns before path is touched.
    const Result<std::string> bytes = pictureBytes(format, draw, target, notice);
    if (!bytes) {
        return Status::failure("Not able to create file.\n" + path + ": " + bytes.message());
    }
    const Status written = writeFileAtomically(path, *bytes);
    if (!written) {
        return Status::failure("Not able to create file.\n" + written.message());
    }
    return Status();
}

Status exportPicture(ProjectState& state, Size page, const std::string& path, Size clientSize,
                     std::string* notice, double scale, const BackdropPictures& backdrops) {
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, page, layout, fonts);
    layOutDrawing(layout, state);
    // The callback refers to layout and fonts, which are locals; this holds because
    // writePictureFile runs it before returning and does not keep it. The layout is done once,
    // outside the callback.
    const PictureDrawing draw = [&](Canvas& canvas) {
        return drawView(canvas, layout, state, fonts, backdrops);
    };
    // The page shaped the layout above, while clientSize sets only the picture's extent and clip.
    // The metafile fields keep their defaults.
    PictureTarget target;
    target.clientSize = clientSize;
    target.scale = scale;
    return writePictureFile(path, draw, target, notice);
}

} // namespace wysk
