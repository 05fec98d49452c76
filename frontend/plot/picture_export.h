#pragma once
// Off-screen drawing of the current picture into a file or into the bytes
// of one (for the clipboard).
//
// Every export draws the picture exactly as the view's OnDraw does for an
// export: in plain target units, one logical page unit per pixel (per
// reference-device pixel for a metafile), from the page origin, no zoom or
// scrolling, clipped to the client area. Raster pictures may be drawn a
// whole number of times larger (--scale), with the same layout.

#include <functional>
#include <optional>
#include <string>

#include "frontend/model/result.h"
#include "frontend/plot/backdrop_drawing.h"
#include "frontend/plot/canvas.h"
#include "frontend/plot/emf_canvas.h"

class QImage;

namespace wysk {

struct ProjectState;

// Draws the picture on a canvas; returns the message the view would show in
// a box after drawing (such as "Nothing to plot. All values are zero!"), or
// an empty string.
using PictureDrawing = std::function<std::string(Canvas&)>;

enum class PictureFormat { Png, Bmp, Svg, Pdf, Emf };

// The format named by the extension of path (any case), or none.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// The reference device of a metafile drawn without a screen: 100 pixels to
// the inch, so that one page unit (a hundredth of an inch) is one pixel and
// the frame has the paper's size.
inline constexpr EmfReferenceDevice kPageReferenceDevice{{850, 1100}, {215, 279}};

struct PictureTarget {
    Size clientSize;
    double scale = 1.0; // raster pictures only
    EmfReferenceDevice reference = kPageReferenceDevice;
    std::string emfPictureName = kEmfSavedPictureName;
    bool emfFrameIsClientArea = true; // else the bounds of what was drawn
};

// The picture on a white bitmap of clientSize times scale pixels; a null
// image when there is no memory for it.
QImage pictureImage(const PictureDrawing& draw, const PictureTarget& target,
                    std::string* notice = nullptr);

// The bytes of a picture file. A failure says what went wrong.
Result<std::string> pictureBytes(PictureFormat format, const PictureDrawing& draw,
                                 const PictureTarget& target, std::string* notice = nullptr);

// Writes the picture file at path (format by extension) through a temporary
// file that takes the place of path only once complete, so a failed export
// leaves any older file untouched. A failure reads "Not able to create
// file." and a line saying why.
Status writePictureFile(const std::string& path, const PictureDrawing& draw,
                        const PictureTarget& target, std::string* notice = nullptr);
// The same in the format given, whatever the name's extension.
Status writePictureFile(const std::string& path, PictureFormat format, const PictureDrawing& draw,
                        const PictureTarget& target, std::string* notice = nullptr);

// The batch's export: the view laid out on page (the document's page size
// in hundredths of an inch, 850 x 1100 without a printer) with the default
// fonts, with the backdrop pictures under the map as on the screen, drawn
// into path. A QGuiApplication must exist (text needs the font database).
Status exportPicture(ProjectState& state, Size page, const std::string& path, Size clientSize,
                     std::string* notice = nullptr, double scale = 1.0,
                     const BackdropPictures& backdrops = {});

} // namespace wysk
