#pragma once
// The drawing surface that every map, legend and plot routine draws on.
//
// It stands in for the device context the drawings were designed for:
// integer logical coordinates (y grows downwards on the page), pens of width 0
// (one device pixel) that are solid or dotted, solid brushes, text drawn at
// its top-left corner (unless the font is turned, see FontSpec::escapement)
// with black characters on an opaque white cell unless the caller changes the
// text colors or the background mode.
//
// Implementations: QtCanvas (QPainter on any QPaintDevice) and
// RecordingCanvas (records the calls for tests).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wysk {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// left, top, right, bottom in logical units.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// 0x00RRGGBB
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 0xff) << 16) | (static_cast<Color>(g & 0xff) << 8) |
           static_cast<Color>(b & 0xff);
}
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);

// A raster picture: width x height pixels, rows from the top, each pixel
// 0x00RRGGBB. Backdrop maps arrive as one; every canvas can stretch it.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // width * height, row after row
    bool empty() const { return width <= 0 || height <= 0; }
    Color at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

enum class PenStyle { Solid, Dotted, None };

struct Pen {
    PenStyle style = PenStyle::Solid;
    Color color = kBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    bool hollow = false; // true: shapes are outlined only
    Color color = kWhite;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font as the drawings describe it. height is the cell height in logical
// units; escapement is the text angle in tenths of a degree, counter-clockwise
// (900 reads upwards). Turned text is drawn about its reference point, the
// top-left corner of the unturned text.
struct FontSpec {
    std::string face = "Times New Roman";
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class MixMode { Copy, Invert };
enum class BackgroundMode { Opaque, Transparent };

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(const Pen& pen) = 0;
    virtual void setBrush(const Brush& brush) = 0;
    // The pen and brush currently selected.
    virtual Pen pen() const = 0;
    virtual Brush brush() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    // The font currently selected.
    virtual FontSpec font() const = 0;
    virtual void setTextColor(Color color) = 0;
    virtual void setBackgroundColor(Color color) = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;
    virtual void setMixMode(MixMode mode) = 0;

    virtual void moveTo(Point p) = 0;
    virtual void lineTo(Point p) = 0;
    // Outlined with the pen and filled with the brush; right and bottom are
    // exclusive as on the original surface.
    virtual void rectangle(const Rect& r) = 0;
    virtual void polygon(const std::vector<Point>& points) = 0;
    virtual void ellipse(const Rect& r) = 0;
    virtual void textOut(Point p, const std::string& text) = 0;
    // Extent of the unturned text in the current font, in logical units.
    virtual Size textExtent(const std::string& text) = 0;

    // Backdrops: a bitmap stretched into a rectangle (pixels copied, never
    // blended), and a vector picture (SVG bytes, converted from an enhanced
    // metafile) played into one. A target with right < left or bottom < top
    // mirrors either.
    virtual void drawBitmap(const Bitmap& bitmap, const Rect& target) = 0;
    virtual void drawSvg(const std::string& svg, const Rect& target) = 0;

    // Pen, brush, font, colors and modes are saved and restored together.
    virtual void save() = 0;
    virtual void restore() = 0;
};

} // namespace wysk
