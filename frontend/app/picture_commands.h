#pragma once
// File › Export Graphics and Edit › Copy As: the view's picture drawn again
// off screen, as a metafile or a bitmap, into a file the user names or onto
// the clipboard.
//
// The clipboard is given the picture under the names Linux programs look
// for: a metafile as "image/x-emf" and LibreOffice's
// "application/x-openoffice-emf;windows_formatname="Image EMF"", with the
// same drawing as "image/svg+xml" for Inkscape; a bitmap as "image/bmp" with
// the same pixels as "image/png" for GIMP and browsers.

#include <QString>

#include <memory>

#include "frontend/plot/picture_export.h"

class QClipboard;
class QMimeData;

namespace wysk {

class PicturePrompts;

// The picture of a view as the exports draw it: the drawing, the client
// area it is clipped to, and the screen the metafile's units are pixels of.
struct ViewPicture {
    PictureDrawing draw;
    Size clientSize;
    EmfReferenceDevice reference = kPageReferenceDevice;
};

inline const QString kEmfMimeType = QStringLiteral("image/x-emf");
inline const QString kOfficeEmfMimeType =
    QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"");
inline const QString kSvgMimeType = QStringLiteral("image/svg+xml");
inline const QString kBmpMimeType = QStringLiteral("image/bmp");
inline const QString kPngMimeType = QStringLiteral("image/png");

// Export Graphics: asks for the file, then writes the picture there (a
// metafile described "save", framed by the client area; or the 8-bit
// bitmap), whatever extension the name has. Cancel writes nothing; a
// failure is shown with "Not able to create file." and leaves an older
// file as it was.
void exportMetafile(const ViewPicture& picture, PicturePrompts& prompts);
void exportBitmap(const ViewPicture& picture, PicturePrompts& prompts);

// The clipboard contents of Copy As: a metafile described "Copy" and framed
// by what was drawn (with the SVG of the drawing), or the bitmap on white.
// Null when the picture could not be made.
std::unique_ptr<QMimeData> metafileMimeData(const ViewPicture& picture);
std::unique_ptr<QMimeData> bitmapMimeData(const ViewPicture& picture);

// Copy As: replaces the clipboard's contents with the picture; a picture
// that cannot be made leaves the clipboard as it was.
void copyMetafile(const ViewPicture& picture, QClipboard& clipboard);
void copyBitmap(const ViewPicture& picture, QClipboard& clipboard);

} // namespace wysk
