#include "frontend/plot/emf_canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "frontend/plot/emf_record_stream.h"
#include "frontend/plot/emf_records.h"
#include "frontend/plot/logical_coordinate.h"

namespace wysk {

namespace {

Point limited(Point p) {
    return {saturatedLogical(p.x), saturatedLogical(p.y)};
}

// Corners in any order, right and bottom exclusive.
Rect normalized(const Rect& r) {
    const Point a = limited({r.left, r.top});
    const Point b = limited({r.right, r.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Rect boundsOf(const std::vector<Point>& points) {
    Rect b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// A text angle in tenths of a degree, in radians.
double radiansOf(int escapement) {
    return escapement / 10.0 * 3.14159265358979323846 / 180.0;
}

// The inclusive bounds of a text cell of extent, turned counter-clockwise
// by escapement tenths of a degree about its top-left corner at.
Rect turnedCellBounds(Point at, Size extent, int escapement) {
    const double angle = radiansOf(escapement);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    std::vector<Point> corners;
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{extent.width, 0}, std::pair{0, extent.height},
          std::pair{extent.width, extent.height}}) {
        // y grows downwards on the page, so a counter-clockwise turn is
        // (x cos + y sin, -x sin + y cos).
        corners.push_back({at.x + saturatedLogical(std::floor(x * c + y * s)),
                           at.y + saturatedLogical(std::floor(-x * s + y * c))});
    }
    return boundsOf(corners);
}

// Where the baseline begins for a text cell whose top-left corner is at:
// ascent down the cell, turned with the text.
Point baselinePoint(Point at, int ascent, int escapement) {
    const double angle = radiansOf(escapement);
    return {at.x + saturatedLogical(std::lround(ascent * std::sin(angle))),
            at.y + saturatedLogical(std::lround(ascent * std::cos(angle)))};
}

} // namespace

EmfCanvas::EmfCanvas(EmfPicture picture)
    : picture_(std::move(picture)), stream_(std::make_unique<EmfRecordStream>()) {
    assert(picture_.measure && "a metafile's text is laid out by the measure it is given");
    for (char* record : initialModeRecords()) {
        add(record);
    }
    add(clipRecord({0, 0, picture_.clientSize.width, picture_.clientSize.height}));
}

EmfCanvas::~EmfCanvas() = default;

void EmfCanvas::add(char* record) {
    stream_->add(record);
}

void EmfCanvas::include(const Rect& r) {
    const Rect clipped{std::max(r.left, 0), std::max(r.top, 0),
                       std::min(r.right, picture_.clientSize.width - 1),
                       std::min(r.bottom, picture_.clientSize.height - 1)};
    if (clipped.left > clipped.right || clipped.top > clipped.bottom) {
        return;
    }
    if (!drawn_) {
        drawn_ = clipped;
        return;
    }
    drawn_->left = std::min(drawn_->left, clipped.left);
    drawn_->top = std::min(drawn_->top, clipped.top);
    drawn_->right = std::max(drawn_->right, clipped.right);
    drawn_->bottom = std::max(drawn_->bottom, clipped.bottom);
}

void EmfCanvas::applyBackground() {
    const CanvasState& s = state();
    // The background shows in the gaps of dotted lines and behind text.
    if (selected_.backgroundMode != s.backgroundMode) {
        add(backgroundModeRecord(s.backgroundMode));
        selected_.backgroundMode = s.backgroundMode;
    }
    if (selected_.backgroundColor != s.backgroundColor) {
        add(backgroundColorRecord(s.backgroundColor));
        selected_.backgroundColor = s.backgroundColor;
    }
}

void EmfCanvas::applyShapeState() {
    const CanvasState& s = state();
    EMFHANDLES* handles = stream_->handles();
    // A new object is selected before the one it replaces is deleted.
    if (selected_.pen != s.pen) {
        std::uint32_t handle = 0;
        add(createPenRecord(handle, handles, s.pen));
        add(selectRecord(handle, handles));
        if (selected_.penHandle != 0) {
            add(deleteRecord(selected_.penHandle, handles));
        }
        selected_.penHandle = handle;
        selected_.pen = s.pen;
    }
    if (selected_.brush != s.brush) {
        std::uint32_t handle = 0;
        add(createBrushRecord(handle, handles, s.brush));
        add(selectRecord(handle, handles));
        if (selected_.brushHandle != 0) {
            add(deleteRecord(selected_.brushHandle, handles));
        }
        selected_.brushHandle = handle;
        selected_.brush = s.brush;
    }
    if (selected_.mixMode != s.mixMode) {
        add(mixModeRecord(s.mixMode));
        selected_.mixMode = s.mixMode;
    }
    applyBackground();
}

void EmfCanvas::applyTextState() {
    const CanvasState& s = state();
    EMFHANDLES* handles = stream_->handles();
    if (selected_.font != s.font) {
        std::uint32_t handle = 0;
        add(createFontRecord(handle, handles, writtenFont(s.font)));
        add(selectRecord(handle, handles));
        if (selected_.fontHandle != 0) {
            add(deleteRecord(selected_.fontHandle, handles));
        }
        selected_.fontHandle = handle;
        selected_.font = s.font;
    }
    if (selected_.textColor != s.textColor) {
        add(textColorRecord(s.textColor));
        selected_.textColor = s.textColor;
    }
    applyBackground();
}

FontSpec EmfCanvas::writtenFont(const FontSpec& font) const {
    // A cell height is written as the character height it gives (negative,
    // as the format keeps one): readers that take any height for the em
    // size then draw the characters at the size measured here.
    FontSpec written = font;
    if (font.height > 0) {
        const int em = picture_.measure(font, std::u16string()).characterHeight;
        if (em > 0) {
            written.height = -em;
        }
    }
    return written;
}

void EmfCanvas::flushPolyline() {
    if (polyline_.size() > 1) {
        applyShapeState();
        const Rect bounds = boundsOf(polyline_);
        add(polylineRecord(polyline_, bounds));
        include(bounds);
    }
    polyline_.clear();
}

void EmfCanvas::moveTo(Point p) {
    flushPolyline();
    position_ = limited(p);
}

void EmfCanvas::lineTo(Point p) {
    if (polyline_.empty()) {
        polyline_.push_back(position_);
    }
    position_ = limited(p);
    polyline_.push_back(position_);
}

void EmfCanvas::rectangle(const Rect& r) {
    flushPolyline();
    applyShapeState();
    const Rect box = normalized(r);
    add(rectangleRecord(box));
    include({box.left, box.top, box.right - 1, box.bottom - 1});
}

void EmfCanvas::polygon(const std::vector<Point>& points) {
    flushPolyline();
    if (points.size() < 2) {
        return;
    }
    applyShapeState();
    std::vector<Point> corners(points.size());
    std::transform(points.begin(), points.end(), corners.begin(), limited);
    const Rect bounds = boundsOf(corners);
    add(polygonRecord(corners, bounds));
    include(bounds);
}

void EmfCanvas::ellipse(const Rect& r) {
    flushPolyline();
    applyShapeState();
    const Rect box = normalized(r);
    add(ellipseRecord(box));
    include({box.left, box.top, box.right - 1, box.bottom - 1});
}

void EmfCanvas::textOut(Point p, const std::string& text) {
    flushPolyline();
    if (text.empty()) {
        return;
    }
    applyTextState();
    const std::u16string units = utf16Text(text);
    const FontSpec& font = state().font;
    const EmfTextLayout layout = picture_.measure(font, units);
    const Point at = limited(p);
    const Rect bounds = turnedCellBounds(at, layout.extent, font.escapement);
    add(textRecord(baselinePoint(at, layout.ascent, font.escapement), units, layout.advances,
                   bounds));
    include(bounds);
}

Size EmfCanvas::textExtent(const std::string& text) {
    return picture_.measure(state().font, utf16Text(text)).extent;
}

void EmfCanvas::drawBitmap(const Bitmap& bitmap, const Rect& target) {
    flushPolyline();
    const Rect box = normalized(target);
    if (bitmap.empty() || box.left == box.right || box.top == box.bottom) {
        return;
    }
    add(stretchBitmapRecord(bitmap, box, target.right < target.left, target.bottom < target.top));
    include({box.left, box.top, box.right - 1, box.bottom - 1});
}

void EmfCanvas::drawSvg(const std::string& svg, const Rect& target) {
    flushPolyline();
    const Rect box = normalized(target);
    // Only the part inside the client area is made a bitmap: a backdrop
    // placed far beyond the page would otherwise ask for a huge one.
    const Rect visible{std::max(box.left, 0), std::max(box.top, 0),
                       std::min(box.right, picture_.clientSize.width),
                       std::min(box.bottom, picture_.clientSize.height)};
    if (!picture_.rasterise || visible.left >= visible.right || visible.top >= visible.bottom) {
        return;
    }
    // A reversed target mirrors the picture, as on the screen: the visible
    // part then comes from the mirrored side of the picture, and its bitmap
    // is drawn mirrored.
    const bool mirrorX = target.right < target.left;
    const bool mirrorY = target.bottom < target.top;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    Rect part{visible.left - box.left, visible.top - box.top, visible.right - box.left,
              visible.bottom - box.top};
    if (mirrorX) {
        part = {width - part.right, part.top, width - part.left, part.bottom};
    }
    if (mirrorY) {
        part = {part.left, height - part.bottom, part.right, height - part.top};
    }
    const TranslucentBitmap pixels = picture_.rasterise(svg, {width, height}, part);
    assert((pixels.empty() ||
            (pixels.width == part.right - part.left && pixels.height == part.bottom - part.top)) &&
           "the rasteriser draws the part it is asked for");
    // Only the pixels the picture paints are written, blended over the
    // page; a picture that paints all of them hides what is under it and
    // is written as an ordinary bitmap.
    const std::optional<Rect> painted = paintedPart(pixels);
    if (!painted) {
        return;
    }
    // Column c of the bitmap lies at visible.left + c, or, mirrored, at
    // visible.right - 1 - c; rows likewise.
    const Rect placed{mirrorX ? visible.right - painted->right : visible.left + painted->left,
                      mirrorY ? visible.bottom - painted->bottom : visible.top + painted->top,
                      mirrorX ? visible.right - painted->left : visible.left + painted->right,
                      mirrorY ? visible.bottom - painted->top : visible.top + painted->bottom};
    const TranslucentBitmap shown = croppedTo(pixels, *painted);
    add(isOpaque(shown) ? stretchBitmapRecord(colorsOf(shown), placed, mirrorX, mirrorY)
                        : alphaBlendRecord(shown, placed, mirrorX, mirrorY));
    include({placed.left, placed.top, placed.right - 1, placed.bottom - 1});
}

Result<std::string> EmfCanvas::finish() {
    flushPolyline();
    const Size client = picture_.clientSize;
    const Rect bounds = drawn_.value_or(Rect{0, 0, -1, -1});
    const Rect frame =
        picture_.frameIsClientArea ? Rect{0, 0, client.width, client.height} : bounds;
    return stream_->file(headerRecord(bounds, hundredthsOfMillimetre(frame, picture_.reference),
                                      emfDescription(kEmfApplicationName, picture_.pictureName),
                                      picture_.reference));
}

} // namespace wysk
