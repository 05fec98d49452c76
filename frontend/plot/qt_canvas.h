#pragma once
// The canvas on a QPainter: the view, QImage (bitmap export), QSvgGenerator
// and QPdfWriter (vector export) and later the printer.
//
// One logical unit is one unit of the painter's coordinate system; the caller
// sets any window/viewport mapping on the painter. Pens of width 0 are
// cosmetic (one device pixel); fonts are made with their cell height as the
// pixel size and turned counter-clockwise about the text's reference point,
// the top-left corner of the unturned text.

#include <QFont>
#include <QPolygon>
#include <QRect>

#include <optional>

#include "frontend/plot/canvas_state.h"

class QPaintDevice;
class QPainter;

namespace wysk {

// The Qt font of a font description, sized for the device's resolution
// (whole pixels when there is no device).
QFont toQFont(const FontSpec& font, const QPaintDevice* device = nullptr);

// Consecutive lines are drawn as one polyline, so that vector files keep a
// contour as one path with proper joins; the polyline is drawn before
// anything else is drawn or the line state changes, and at destruction, so
// the canvas must go before the painter ends.
//
// On a raster device without scaling, a rectangular polygon outlined in its
// own fill color covers exactly the pixels from its left to its right and
// from its top to its bottom corner, both included. Such polygons (the cells
// of a color contour inside one band) are collected while they join into one
// rectangle and filled as one solid rectangle before anything else is drawn:
// the same pixels for a fraction of the cost of the general polygon fill and
// its outline.
class QtCanvas final : public PolylineCollectingCanvas {
public:
    explicit QtCanvas(QPainter& painter);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void rectangle(const Rect& r) override;
    void polygon(const std::vector<Point>& points) override;
    void ellipse(const Rect& r) override;
    void textOut(Point p, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    void drawBitmap(const Bitmap& bitmap, const Rect& target) override;
    void drawSvg(const std::string& svg, const Rect& target) override;

private:
    // Pen, brush and mix mode of the current state onto the painter.
    void applyShapeState();
    // Draws the lines collected since the last move.
    void flushPolyline() override;
    // The pixels of points when they are a rectangle that may be filled as
    // solid pixels: outline and fill in one color, copied onto a raster
    // device whose mapping is at most a whole-pixel shift.
    std::optional<QRect> solidRectanglePixels(const std::vector<Point>& points) const;
    // Adds pixels to the rectangle waiting to be filled, or fills that one
    // first when the two do not join into one rectangle.
    void queueSolidRectangle(const QRect& pixels);
    // Fills the rectangle collected so far.
    void flushSolidRectangle();
    // Draws whatever is collected, before a different drawing.
    void flushPending();

    QPainter& painter_;
    Point position_;
    QPolygon polyline_; // the current position followed by the lines drawn from it
    QPolygon polygon_;  // corners of the polygon being filled, kept for its storage
    // What was last set on the painter for lines and shapes (text output
    // restores the painter's state after drawing).
    struct ShapeState {
        Pen pen;
        Brush brush;
        Color backgroundColor;
        BackgroundMode backgroundMode;
        MixMode mixMode;
    };
    std::optional<ShapeState> applied_;
    // The pixels, both corners included, and the color of the solid
    // rectangle not yet filled; the painter is left in copy mode meanwhile.
    struct SolidRectangle {
        QRect pixels;
        Color color;
    };
    std::optional<SolidRectangle> pendingRectangle_;
};

} // namespace wysk
