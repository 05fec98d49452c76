#pragma once
// The canvas that records an enhanced metafile: every drawing call becomes
// the metafile record that draws it, in the picture's own logical units (one
// per pixel of the reference device, MM_TEXT), clipped to the client area.
//
// The canvas needs no window system: what only a font engine or an SVG
// renderer knows (text extents and character advances, the pixels of a
// vector backdrop) is asked of the functions it is given. Inside a metafile
// a vector backdrop is drawn as the bitmap of it, see-through where the
// picture paints nothing, so that the backdrops and lines under it show as
// on the screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/model/result.h"
#include "frontend/plot/canvas_state.h"
#include "frontend/plot/emf_reference_device.h"
#include "frontend/plot/translucent_bitmap.h"

namespace wysk {

class EmfRecordStream;

// The application and picture names of the description.
inline constexpr const char* kEmfApplicationName = "KESTO";
inline constexpr const char* kEmfSavedPictureName = "save";  // a file export
inline constexpr const char* kEmfCopiedPictureName = "Copy"; // the clipboard

// How a text is laid out in a font: its extent (as Canvas::textExtent) and
// the advance of each UTF-16 unit, which the text record carries so that
// every reader places the characters as the drawing measured them.
struct EmfTextLayout {
    Size extent;
    std::vector<int> advances;
    int ascent = 0;          // from the top of the cell to the baseline
    int characterHeight = 0; // the em height of the font (0: not known)
};
using EmfTextMeasure = std::function<EmfTextLayout(const FontSpec&, const std::u16string&)>;
// The pixels of part (right and bottom exclusive) of an SVG picture drawn at
// the size whole on a transparent page: a bitmap of part's size, or an
// empty one when the picture cannot be drawn.
using SvgRasteriser =
    std::function<TranslucentBitmap(const std::string& svg, Size whole, const Rect& part)>;

struct EmfPicture {
    std::string pictureName = kEmfSavedPictureName;
    Size clientSize;              // drawing is clipped to 0, 0 .. width, height
    EmfReferenceDevice reference; // pixels and millimetres of the reference device
    // The frame is the client area; without it, the bounds of what was drawn.
    bool frameIsClientArea = true;
    EmfTextMeasure measure;  // must be given
    SvgRasteriser rasterise; // may be empty: SVG backdrops are then left out
};

class EmfCanvas final : public PolylineCollectingCanvas {
public:
    explicit EmfCanvas(EmfPicture picture);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void rectangle(const Rect& r) override;
    void polygon(const std::vector<Point>& points) override;
    void ellipse(const Rect& r) override;
    void textOut(Point p, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    void drawBitmap(const Bitmap& bitmap, const Rect& target) override;
    void drawSvg(const std::string& svg, const Rect& target) override;

    // Ends the drawing and returns the bytes of the metafile file.
    Result<std::string> finish();

private:
    // The selected objects and modes in the metafile as the current state
    // asks; only what changed is written.
    void applyShapeState();
    void applyTextState();
    void applyBackground();
    // The font as the font record gives it.
    FontSpec writtenFont(const FontSpec& font) const;
    // Draws the lines collected since the last move as one polyline, so
    // that a contour stays one path.
    void flushPolyline() override;
    // Widens the drawn bounds by r (inclusive), within the client area.
    void include(const Rect& r);
    void add(char* record);

    EmfPicture picture_;
    std::unique_ptr<EmfRecordStream> stream_;
    Point position_;
    std::vector<Point> polyline_;
    std::optional<Rect> drawn_; // inclusive bounds of what was drawn
    // What the metafile has selected, and the handles of the objects.
    struct Selected {
        std::optional<Pen> pen;
        std::optional<Brush> brush;
        std::optional<FontSpec> font;
        std::optional<Color> textColor;
        std::optional<Color> backgroundColor;
        std::optional<BackgroundMode> backgroundMode;
        std::optional<MixMode> mixMode;
        std::uint32_t penHandle = 0;
        std::uint32_t brushHandle = 0;
        std::uint32_t fontHandle = 0;
    };
    Selected selected_;
};

} // namespace wysk
