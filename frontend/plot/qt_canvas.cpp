#include "frontend/plot/qt_canvas.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frontend/plot/logical_coordinate.h"

namespace wysk {

namespace {

QColor toQColor(Color c) {
    return QColor(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>(c & 0xff));
}

QPen toQPen(const Pen& pen) {
    if (pen.style == PenStyle::None) {
        return QPen(Qt::NoPen);
    }
    QPen q(toQColor(pen.color));
    q.setWidth(0); // cosmetic: one device pixel whatever the mapping
    q.setStyle(pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    // Flat caps: a line ends where it ends, and joined lines do not overlap.
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QBrush toQBrush(const Brush& brush) {
    return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush.color));
}

// Points are kept within the range the drawing routines produce, whoever
// computed them: a coordinate at the int range would overflow the corner and
// width arithmetic of the rectangles here and in the painter.
QPoint toQPoint(Point p) {
    return QPoint(saturatedLogical(p.x), saturatedLogical(p.y));
}

// A rectangle given by two corners in any order, its right and bottom edges
// exclusive.
QRect normalized(const Rect& r) {
    const int left = saturatedLogical(r.left);
    const int top = saturatedLogical(r.top);
    const int right = saturatedLogical(r.right);
    const int bottom = saturatedLogical(r.bottom);
    return QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                 std::abs(bottom - top));
}

// True when the engine paints into an image whose solid rectangle fills
// store the same pixel values as its polygon fills and outlines: the 32-bit
// formats of the screen, the bitmap export and the clipboard. (A grayscale
// image, for one, converts the two differently.)
bool fillsRectanglesLikePolygons(const QPaintEngine& engine) {
    const QPaintDevice* device = engine.paintDevice();
    if (engine.type() != QPaintEngine::Raster || device == nullptr ||
        device->devType() != QInternal::Image) {
        return false;
    }
    switch (static_cast<const QImage*>(device)->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The extent of a text: its advance, and the cell height of the font (for a
// cell-height font exactly the height asked for, as the view lays out with).
Size extentOf(const FontSpec& font, const QFontMetrics& metrics, const QString& text) {
    const int height = font.height > 0 ? font.height : metrics.height();
    return {metrics.horizontalAdvance(text), height};
}

// The character (em) height of a font whose cell (ascent plus descent) is
// one unit: the face's own proportion, read once per face and style.
double emPerCellHeight(const QFont& face) {
    thread_local QHash<QString, double> known;
    const QString key = face.key();
    if (const auto it = known.constFind(key); it != known.constEnd()) {
        return it.value();
    }
    QFont probe(face);
    constexpr int kProbePixels = 2048;
    probe.setPixelSize(kProbePixels);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    const double ratio = cell > 0.0 ? kProbePixels / cell : 1.0;
    known.insert(key, ratio);
    return ratio;
}

} // namespace

QFont toQFont(const FontSpec& font, const QPaintDevice* device) {
    QFont q(QString::fromStdString(font.face));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    // A positive height is the cell height, ascent plus descent, as the
    // view's fonts are given; a negative one is the character height.
    const double em =
        font.height < 0 ? -font.height : std::max(font.height, 1) * emPerCellHeight(q);
    const int dpi = device != nullptr ? device->logicalDpiY() : 0;
    if (dpi > 0) {
        q.setPointSizeF(em * 72.0 / dpi);
    } else {
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    }
    return q;
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {}

QtCanvas::~QtCanvas() {
    flushPending();
}

void QtCanvas::flushPolyline() {
    if (polyline_.size() > 1) {
        applyShapeState();
        painter_.drawPolyline(polyline_);
    }
    polyline_.clear();
}

void QtCanvas::flushPending() {
    // Called from the destructor as well: the polyline of this class.
    QtCanvas::flushPolyline();
    flushSolidRectangle();
}

std::optional<QRect> QtCanvas::solidRectanglePixels(const std::vector<Point>& points) const {
    if (points.size() != 4) {
        return std::nullopt;
    }
    const Point& a = points[0];
    const Point& b = points[1];
    const Point& c = points[2];
    const Point& d = points[3];
    // Either turning order, starting at any corner. A rectangle of no width
    // or no height is a line and still covers its corner pixels; one that
    // has shrunk to a point does not.
    const bool rectangular = ((a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                              (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y)) &&
                             !(a == c);
    const CanvasState& s = state();
    if (!rectangular || s.pen.style != PenStyle::Solid || s.brush.hollow ||
        s.pen.color != s.brush.color || s.mixMode != MixMode::Copy) {
        return std::nullopt;
    }
    // The pixel rule holds for the raster engine's aliased drawing without
    // scaling; any other device or mapping draws the polygon.
    const QPaintEngine* engine = painter_.paintEngine();
    const QTransform& t = painter_.deviceTransform();
    const bool wholePixelShift = t.type() == QTransform::TxNone ||
                                 (t.type() == QTransform::TxTranslate &&
                                  t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()));
    if (engine == nullptr || !fillsRectanglesLikePolygons(*engine) || !wholePixelShift ||
        painter_.testRenderHint(QPainter::Antialiasing) || painter_.opacity() != 1.0) {
        return std::nullopt;
    }
    const QPoint qa = toQPoint(a);
    const QPoint qc = toQPoint(c);
    return QRect(QPoint(std::min(qa.x(), qc.x()), std::min(qa.y(), qc.y())),
                 QPoint(std::max(qa.x(), qc.x()), std::max(qa.y(), qc.y())));
}

void QtCanvas::queueSolidRectangle(const QRect& pixels) {
    const Color color = state().brush.color;
    if (pendingRectangle_ && pendingRectangle_->color == color) {
        // Two rectangles on the same rows (or columns) that overlap or touch
        // cover a rectangle together.
        const QRect& p = pendingRectangle_->pixels;
        const bool sameRows = p.top() == pixels.top() && p.bottom() == pixels.bottom() &&
                              pixels.left() <= p.right() + 1 && pixels.right() + 1 >= p.left();
        const bool sameColumns = p.left() == pixels.left() && p.right() == pixels.right() &&
                                 pixels.top() <= p.bottom() + 1 && pixels.bottom() + 1 >= p.top();
        if (sameRows || sameColumns) {
            pendingRectangle_->pixels = p.united(pixels);
            return;
        }
    }
    flushSolidRectangle();
    // Copy mode on the painter for the fill.
    applyShapeState();
    pendingRectangle_ = SolidRectangle{pixels, color};
}

void QtCanvas::flushSolidRectangle() {
    if (pendingRectangle_) {
        painter_.fillRect(pendingRectangle_->pixels, toQColor(pendingRectangle_->color));
        pendingRectangle_.reset();
    }
}

void QtCanvas::applyShapeState() {
    // Each change of painter state costs time; a color contour fills
    // thousands of cells in the same colors one after another.
    const CanvasState& s = state();
    const bool first = !applied_;
    if (first || applied_->pen != s.pen) {
        painter_.setPen(toQPen(s.pen));
    }
    if (first || applied_->brush != s.brush) {
        painter_.setBrush(toQBrush(s.brush));
    }
    if (first || applied_->backgroundColor != s.backgroundColor) {
        painter_.setBackground(QBrush(toQColor(s.backgroundColor)));
    }
    if (first || applied_->backgroundMode != s.backgroundMode) {
        painter_.setBackgroundMode(
            s.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    }
    if (first || applied_->mixMode != s.mixMode) {
        // Inverting: not(pen xor screen), so that drawing the same figure
        // twice restores the screen. Vector targets have no raster operations
        // and draw the figure plainly.
        const bool invert = s.mixMode == MixMode::Invert && painter_.paintEngine() != nullptr &&
                            painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
        painter_.setCompositionMode(invert ? QPainter::RasterOp_NotSourceXorDestination
                                           : QPainter::CompositionMode_SourceOver);
    }
    applied_ = ShapeState{s.pen, s.brush, s.backgroundColor, s.backgroundMode, s.mixMode};
}

void QtCanvas::moveTo(Point p) {
    flushPolyline();
    position_ = p;
}

void QtCanvas::lineTo(Point p) {
    flushSolidRectangle();
    if (polyline_.isEmpty()) {
        polyline_.append(toQPoint(position_));
    }
    polyline_.append(toQPoint(p));
    position_ = p;
}

void QtCanvas::rectangle(const Rect& r) {
    flushPending();
    applyShapeState();
    // The outline covers left..right-1 and top..bottom-1.
    const QRect q = normalized(r);
    painter_.drawRect(q.adjusted(0, 0, -1, -1));
}

void QtCanvas::polygon(const std::vector<Point>& points) {
    flushPolyline();
    if (const std::optional<QRect> pixels = solidRectanglePixels(points)) {
        queueSolidRectangle(*pixels);
        return;
    }
    flushSolidRectangle();
    applyShapeState();
    polygon_.clear();
    for (const Point& p : points) {
        polygon_.append(toQPoint(p));
    }
    painter_.drawPolygon(polygon_, Qt::OddEvenFill);
}

void QtCanvas::ellipse(const Rect& r) {
    flushPending();
    applyShapeState();
    painter_.drawEllipse(normalized(r).adjusted(0, 0, -1, -1));
}

void QtCanvas::textOut(Point p, const std::string& text) {
    flushPending();
    const CanvasState& s = state();
    const QString q = QString::fromStdString(text);
    const QFont font = toQFont(s.font, painter_.device());
    const QFontMetrics metrics(font, painter_.device());
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.translate(toQPoint(p));
    painter_.rotate(-s.font.escapement / 10.0);
    if (s.backgroundMode == BackgroundMode::Opaque) {
        const Size cell = extentOf(s.font, metrics, q);
        painter_.fillRect(QRect(0, 0, cell.width, cell.height), toQColor(s.backgroundColor));
    }
    painter_.setFont(font);
    painter_.setPen(toQColor(s.textColor));
    painter_.drawText(QPoint(0, metrics.ascent()), q);
    painter_.restore();
}

Size QtCanvas::textExtent(const std::string& text) {
    const FontSpec& font = state().font;
    const QFontMetrics metrics(toQFont(font, painter_.device()), painter_.device());
    return extentOf(font, metrics, QString::fromStdString(text));
}

void QtCanvas::drawBitmap(const Bitmap& bitmap, const Rect& target) {
    if (bitmap.empty())
        return;
    flushPending();
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x)
            row[x] = 0xff000000u | bitmap.at(x, y);
    }
    const bool mirrorX = target.right < target.left;
    const bool mirrorY = target.bottom < target.top;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(normalized(target), image.mirrored(mirrorX, mirrorY));
    painter_.restore();
}

void QtCanvas::drawSvg(const std::string& svg, const Rect& target) {
    flushPending();
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const QRectF area(normalized(target));
    // A reversed target mirrors the picture about the area's centre, as it
    // mirrors a bitmap.
    const qreal sx = target.right < target.left ? -1.0 : 1.0;
    const qreal sy = target.bottom < target.top ? -1.0 : 1.0;
    painter_.save();
    painter_.translate(area.center());
    painter_.scale(sx, sy);
    painter_.translate(-area.center());
    renderer.render(&painter_, area);
    painter_.restore();
}

} // namespace wysk
