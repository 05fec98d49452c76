#pragma once
// The zoom arithmetic of the scrolling map view, without widgets.
//
// The page is totalSize logical units. At zoom factor 1 one logical unit is
// one device-independent pixel, so baseDeviceSize equals totalSize; at the
// current zoomFactor the page is totalDeviceSize = trunc(baseDeviceSize *
// zoomFactor) pixels. The window shows it through its client area: the
// whole area inside the frame, less the width of a scroll bar on each axis
// where the page does not fit. A logical point maps to the device as
//
//     device = origin + logical * totalDeviceSize / totalSize
//
// where the origin is minus the scroll position, or, on an axis where the
// page is smaller than the client area and the centre flag is set, the
// offset (client - page) / 2 that centres the page.
//
// Zoom steps stop at the bounds: a page under kMinDeviceExtent pixels on a
// side leaves nothing to see and, a few steps further, a zero-sized mapping;
// one over kMaxDeviceExtent overflows the integer device coordinates. A step
// that would cross a bound is refused and the factor kept.

#include <optional>

#include "frontend/plot/canvas.h"

namespace wysk {

// Shrinks size to the proportions of ref, keeping the side that limits it,
// and returns what is left over: (0, lost height) or (lost width, 0). The
// remainder is the offset that pushes the shrunk picture to the right or
// bottom edge of size.
Size fitAspect(Size ref, Size& size);

class ZoomState {
public:
    static constexpr int kMinDeviceExtent = 10;
    static constexpr int kMaxDeviceExtent = 1 << 24;
    // A zoom box whose device width and height are both under this many
    // pixels is taken for a click.
    static constexpr int kMinBoxExtent = 10;
    // The factor of one zoom click.
    static constexpr float kClickFactor = 1.25f;

    // A page of page logical units at zoom factor 1; the scroll position is
    // kept where the new page allows it.
    void setZoomExtent(Size page);
    // The client area without scroll bars, and the width of the vertical and
    // the height of the horizontal scroll bar.
    void setClientArea(Size whole, Size scrollBars);
    void setCentered(bool centered);
    // Clamped to 0..scrollRange on each axis.
    void setScrollPosition(Point position);

    Size totalSize() const { return totalSize_; }
    Size baseDeviceSize() const { return baseDeviceSize_; }
    Size totalDeviceSize() const { return totalDeviceSize_; }
    float zoomFactor() const { return zoomFactor_; }
    Point scrollPosition() const { return scroll_; }

    // Which scroll bars the page needs in the client area.
    bool horizontalBarShown() const;
    bool verticalBarShown() const;
    // The client area less the scroll bars shown.
    Size clientSize() const;
    // How far the page scrolls on each axis (0 where it fits).
    Size scrollRange() const;
    // Scroll amounts: a page step is a tenth of the page, a line step a
    // tenth of that (integer division, per axis).
    Size pageStep() const;
    Size lineStep() const;

    // Device position of the page's logical origin.
    Point viewportOrigin() const;
    // Conversions through the current mapping, rounded to the nearest unit.
    Point logicalToDevice(Point logical) const;
    Point deviceToLogical(Point device) const;

    // Multiplies (zoomAtPoint) or divides (unzoomAtPoint) the zoom factor by
    // factor and scrolls so that p, or the logical point at the centre of
    // the client area when there is none, sits at the centre of the window.
    // False, with nothing changed, when the page would cross a bound.
    bool zoomAtPoint(std::optional<Point> p, float factor);
    bool unzoomAtPoint(std::optional<Point> p, float factor);
    // Zooms so that the logical box fills the client area and centres on
    // it; a box under kMinBoxExtent device pixels in both directions is a
    // click on its centre (zoomAtPoint with kClickFactor). False, with
    // nothing changed, when the page would cross a bound.
    bool zoomToBox(Rect box);
    // Fits the whole page into the client area without scroll bars, keeping
    // its proportions. False, with nothing changed, when the fitted page
    // would cross a bound (a window too small to show it).
    bool fitToWindow();

private:
    // The page at factor; nothing when it crosses a bound.
    std::optional<Size> deviceSizeAt(float factor) const;
    // Sets the factor when the page at it stays within bounds, then centres
    // the window on p.
    bool zoomTo(float factor, Point p);
    void centreOn(Point logical);
    // The logical point at the centre of the client area.
    Point clientCentre() const;

    Size totalSize_{1, 1};
    Size baseDeviceSize_{1, 1};
    Size totalDeviceSize_{1, 1};
    float zoomFactor_ = 1.0f;
    Size wholeClient_;
    Size scrollBars_;
    bool centered_ = true;
    Point scroll_;
};

} // namespace wysk
