#include "frontend/plot/picture_export.h"

#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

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
std::string drawPicture(QPainter& painter, ProjectState& state, Size page, Size clientSize,
                        const BackdropPictures& backdrops) {
    ViewLayout layout;
    ViewFonts fonts;
    initializeView(state, page, layout, fonts);
    painter.setClipRect(QRect(0, 0, clientSize.width, clientSize.height));
    QtCanvas canvas(painter);
    layOutDrawing(layout, state);
    return drawView(canvas, layout, state, fonts, backdrops);
}

Status notCreated(const std::string& path, const QString& reason) {
    return Status::failure("Not able to create file " + path + ": " + reason.toStdString() + ".");
}

Status exportBitmap(ProjectState& state, Size page, const std::string& path, Size clientSize,
                    bool png, const BackdropPictures& backdrops, std::string& notice) {
    QImage image(clientSize.width, clientSize.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return Status::failure("Cannot export " + path + ": not enough memory for a picture of " +
                               std::to_string(clientSize.width) + "x" +
                               std::to_string(clientSize.height) + " pixels.");
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        notice = drawPicture(painter, state, page, clientSize, backdrops);
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return notCreated(path, file.errorString());
    }
    if (png) {
        QImageWriter writer(&file, "png");
        if (!writer.write(image)) {
            file.cancelWriting();
            return notCreated(path, writer.errorString());
        }
    } else {
        const std::vector<unsigned char> bytes = bmpFileBytes(image);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    if (!file.commit()) {
        return notCreated(path, file.errorString());
    }
    return Status();
}

// Draws the picture on the vector device that makeDevice creates for a save
// file at path; the file replaces path only once the drawing has ended.
template <class MakeDevice>
Status drawIntoFile(ProjectState& state, Size page, const std::string& path, Size clientSize,
                    const QString& format, const BackdropPictures& backdrops, std::string& notice,
                    MakeDevice makeDevice) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return notCreated(path, file.errorString());
    }
    {
        const auto device = makeDevice(file);
        QPainter painter;
        if (!painter.begin(device.get())) {
            file.cancelWriting();
            return notCreated(path,
                              QStringLiteral("the %1 drawing could not be started").arg(format));
        }
        notice = drawPicture(painter, state, page, clientSize, backdrops);
    }
    if (!file.commit()) {
        return notCreated(path, file.errorString());
    }
    return Status();
}

Status exportSvg(ProjectState& state, Size page, const std::string& path, Size clientSize,
                 const BackdropPictures& backdrops, std::string& notice) {
    return drawIntoFile(state, page, path, clientSize, QStringLiteral("SVG"), backdrops, notice,
                        [&](QSaveFile& file) {
                            auto generator = std::make_unique<QSvgGenerator>();
                            generator->setOutputDevice(&file);
                            generator->setSize(QSize(clientSize.width, clientSize.height));
                            generator->setViewBox(QRect(0, 0, clientSize.width, clientSize.height));
                            generator->setResolution(kUnitsPerInch);
                            generator->setTitle(QStringLiteral("save"));
                            return generator;
                        });
}

Status exportPdf(ProjectState& state, Size page, const std::string& path, Size clientSize,
                 const BackdropPictures& backdrops, std::string& notice) {
    return drawIntoFile(state, page, path, clientSize, QStringLiteral("PDF"), backdrops, notice,
                        [&](QSaveFile& file) {
                            auto writer = std::make_unique<QPdfWriter>(&file);
                            writer->setResolution(kUnitsPerInch);
                            writer->setPageMargins(QMarginsF(0, 0, 0, 0));
                            writer->setPageSize(QPageSize(
                                QSizeF(static_cast<double>(clientSize.width) / kUnitsPerInch,
                                       static_cast<double>(clientSize.height) / kUnitsPerInch),
                                QPageSize::Inch));
                            writer->setTitle(QStringLiteral("save"));
                            return writer;
                        });
}

} // namespace

Status exportPicture(ProjectState& state, Size page, const std::string& path, Size clientSize,
                     std::string* notice, const BackdropPictures& backdrops) {
    if (clientSize.width <= 0 || clientSize.height <= 0) {
        return Status::failure("Cannot export " + path + ": the picture size " +
                               std::to_string(clientSize.width) + "x" +
                               std::to_string(clientSize.height) + " is empty.");
    }
    std::string shown;
    const std::string ext = lowerExtension(path);
    const auto exported = [&]() -> Status {
        if (ext == ".png" || ext == ".bmp") {
            return exportBitmap(state, page, path, clientSize, ext == ".png", backdrops, shown);
        }
        if (ext == ".svg") {
            return exportSvg(state, page, path, clientSize, backdrops, shown);
        }
        if (ext == ".pdf") {
            return exportPdf(state, page, path, clientSize, backdrops, shown);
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
