/*
 * Draws a view's picture again through the picture writers, either into a file the user chose or
 * into memory for the clipboard. Both routes start from one target built from the view's client
 * size and reference device; the metafile copy then changes its name and framing. Clipboard data
 * is assembled completely before the clipboard is touched, so a failed format yields null and no
 * change.
 */
#include "frontend/app/picture_commands.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <optional>
#include <string>

#include "frontend/app/picture_prompts.h"

namespace wysk {

namespace {

PictureTarget targetOf(const ViewPicture& picture) {
    PictureTarget target;
    target.clientSize = picture.clientSize;
    target.reference = picture.reference;
    return target;
}

void exportAs(const ViewPicture& picture, PicturePrompts& prompts, PictureFileKind kind,
              PictureFormat format) {
    // Nothing is drawn until a path is chosen, so Cancel ends here without a warning.
    const std::optional<std::string> path = prompts.chooseExportPath(kind);
    if (!path) {
        return;
    }
    const Status written = writePictureFile(*path, format, picture.draw, targetOf(picture));
    if (!written) {
        prompts.warn(written.message());
    }
}

// The explicit length keeps zero bytes, which binary picture data may contain, and QByteArray
// makes its own copy.
QByteArray byteArray(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void replaceContents(QClipboard& clipboard, std::unique_ptr<QMimeData> data) {
    if (data) {
        // The clipboard owns what it is given.
        clipboard.setMimeData(data.release(), QClipboard::Clipboard);
    }
}

} // namespace

void exportMetafile(const ViewPicture& picture, PicturePrompts& prompts) {
    exportAs(picture, prompts, PictureFileKind::Metafile, PictureFormat::Emf);
}

void exportBitmap(const ViewPicture& picture, PicturePrompts& prompts) {
    exportAs(picture, prompts, PictureFileKind::Bitmap, PictureFormat::Bmp);
}

std::unique_ptr<QMimeData> metafileMimeData(const ViewPicture& picture) {
    PictureTarget target = targetOf(picture);
    target.emfPictureName = kEmfCopiedPictureName;
    target.emfFrameIsClientArea = false;
    const Result<std::string> emf = pictureBytes(PictureFormat::Emf, picture.draw, target);
    const Result<std::string> svg = pictureBytes(PictureFormat::Svg, picture.draw, target);
    // One failed format discards the other, so a pasting program never finds half of the set.
    if (!emf || !svg) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kEmfMimeType, byteArray(*emf));
    data->setData(kOfficeEmfMimeType, byteArray(*emf));
    data->setData(kSvgMimeType, byteArray(*svg));
    return data;
}

std::unique_ptr<QMimeData> bitmapMimeData(const ViewPicture& picture) {
    const Result<std::string> bmp =
        pictureBytes(PictureFormat::Bmp, picture.draw, targetOf(picture));
    if (!bmp) {
        return nullptr;
    }
    // The PNG is made from the bitmap itself, so that both offer the same
    // pixels (the bitmap's 256 colors).
    const QByteArray bmpBytes = byteArray(*bmp);
    // Naming the format makes Qt decode the bytes as BMP; a failed decode gives a null image,
    // which is caught before the PNG is saved.
    const QImage pixels = QImage::fromData(bmpBytes, "BMP");
    QByteArray png;
    // The buffer writes into png, so png must outlive it, and QImage::save needs the device open
    // for writing.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (pixels.isNull() || !pixels.save(&buffer, "PNG")) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kBmpMimeType, bmpBytes);
    data->setData(kPngMimeType, png);
    return data;
}

void copyMetafile(const ViewPicture& picture, QClipboard& clipboard) {
    replaceContents(clipboard, metafileMimeData(picture));
}

void copyBitmap(const ViewPicture& picture, QClipboard& clipboard) {
    replaceContents(clipboard, bitmapMimeData(picture));
}

} // namespace wysk
