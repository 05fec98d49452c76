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
#include <filesystem>
#include <memory>
#include <string_view>

#include "frontend/model/atomic_file.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/bmp_file.h"
#include "frontend/plot/qt_canvas.h"
#include "frontend/plot/view_draw.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Logical page units are hundredths of an inch; the vector files keep that
// size on paper.
constexpr int kUnitsPerInch = 100;

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Lays out the view on the page and draws its picture with painter, from
// the page origin in target units, clipped to the client area.
std::string drawPicture(QPainter& painter, ProjectState& state, Size page, Size clientSize) {
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, page, layout, fonts);
    painter.setClipRect(QRect(0, 0, clientSize.width, clientSize.height));
    QtCanvas canvas(painter);
    layOutDrawing(layout, state);
    return drawView(canvas, layout, state, fonts);
}

Status notCreated(const std::string& path, const QString& reason) {
    return Status::failure("Not able to create file " + path + ": " + reason.toStdString() + ".");
}

// The picture's bytes replace path only once they are all on disk, through
// the writer of the project files: a full or read-only disk, or a kill,
// leaves the previous file and nothing beside it.
Status saveBytes(const std::string& path, std::string_view bytes) {
    const Status written = writeFileAtomically(path, bytes);
    if (!written) {
        return Status::failure("Not able to create file " + written.message() + ".");
    }
    return Status();
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

Status exportBitmap(ProjectState& state, Size page, const std::string& path, Size clientSize,
                    bool png, std::string& notice) {
    QImage image(clientSize.width, clientSize.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return Status::failure("Cannot export " + path + ": not enough memory for a picture of " +
                               std::to_string(clientSize.width) + "x" +
                               std::to_string(clientSize.height) + " pixels.");
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        notice = drawPicture(painter, state, page, clientSize);
    }
    if (!png) {
        const std::vector<unsigned char> bytes = bmpFileBytes(image);
        return saveBytes(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return notCreated(path, writer.errorString());
    }
    return saveBytes(path, viewOf(bytes));
}

// Draws the picture on the vector device that makeDevice creates on a
// buffer, then saves the buffer at path.
template <class MakeDevice>
Status drawIntoFile(ProjectState& state, Size page, const std::string& path, Size clientSize,
                    const QString& format, std::string& notice, MakeDevice makeDevice) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        const auto device = makeDevice(buffer);
        QPainter painter;
        if (!painter.begin(device.get())) {
            return notCreated(path,
                              QStringLiteral("the %1 drawing could not be started").arg(format));
        }
        notice = drawPicture(painter, state, page, clientSize);
    }
    buffer.close();
    return saveBytes(path, viewOf(bytes));
}

Status exportSvg(ProjectState& state, Size page, const std::string& path, Size clientSize,
                 std::string& notice) {
    return drawIntoFile(state, page, path, clientSize, QStringLiteral("SVG"), notice,
                        [&](QBuffer& buffer) {
                            auto generator = std::make_unique<QSvgGenerator>();
                            generator->setOutputDevice(&buffer);
                            generator->setSize(QSize(clientSize.width, clientSize.height));
                            generator->setViewBox(QRect(0, 0, clientSize.width, clientSize.height));
                            generator->setResolution(kUnitsPerInch);
                            generator->setTitle(QStringLiteral("save"));
                            return generator;
                        });
}

Status exportPdf(ProjectState& state, Size page, const std::string& path, Size clientSize,
                 std::string& notice) {
    return drawIntoFile(
        state, page, path, clientSize, QStringLiteral("PDF"), notice, [&](QBuffer& buffer) {
            auto writer = std::make_unique<QPdfWriter>(&buffer);
            writer->setResolution(kUnitsPerInch);
            writer->setPageMargins(QMarginsF(0, 0, 0, 0));
            writer->setPageSize(
                QPageSize(QSizeF(static_cast<double>(clientSize.width) / kUnitsPerInch,
                                 static_cast<double>(clientSize.height) / kUnitsPerInch),
                          QPageSize::Inch));
            writer->setTitle(QStringLiteral("save"));
            return writer;
        });
}

} // namespace

Status exportPicture(ProjectState& state, Size page, const std::string& path, Size clientSize,
                     std::string* notice) {
    if (clientSize.width <= 0 || clientSize.height <= 0) {
        return Status::failure("Cannot export " + path + ": the picture size " +
                               std::to_string(clientSize.width) + "x" +
                               std::to_string(clientSize.height) + " is empty.");
    }
    std::string shown;
    const std::string ext = lowerExtension(path);
    const auto exported = [&]() -> Status {
        if (ext == ".png" || ext == ".bmp") {
            return exportBitmap(state, page, path, clientSize, ext == ".png", shown);
        }
        if (ext == ".svg") {
            return exportSvg(state, page, path, clientSize, shown);
        }
        if (ext == ".pdf") {
            return exportPdf(state, page, path, clientSize, shown);
        }
        return Status::failure("Cannot export " + path + ": unknown picture format \"" + ext +
                               "\" (use .png, .bmp, .svg or .pdf).");
    }();
    if (notice != nullptr) {
        *notice = shown;
    }
    return exported;
}

} // namespace wysk
