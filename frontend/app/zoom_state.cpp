/*
 * Keeps the size, zoom factor and scroll position of a page and works out from them the scroll
 * bars, the mapping between page and window, and the result of a zoom step. Zoom clicks and boxes
 * meet in zoomTo, which checks the bounds before it changes the factor and device size together
 * and centres the window; fitToWindow sets the same fields from the window size. Changes of these
 * sizes go on to setScrollPosition, so the scroll position stays within the new range.
 */
#include "frontend/app/zoom_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace wysk {

namespace {

struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
};

// A scroll bar is needed on an axis where the page is larger than the
// client area; a bar on one axis narrows the other, which may then need one
// too.
ScrollBars barsNeeded(Size page, Size whole, Size bars) {
    ScrollBars needed{page.width > whole.width, page.height > whole.height};
    if (needed.horizontal && !needed.vertical) {
        needed.vertical = page.height > whole.height - bars.height;
    }
    // A page of 95 x 120 in a 100 x 100 area with bars 10 wide needs the vertical bar for its
    // height; that leaves 90 across, less than 95, so the horizontal bar comes too.
    if (needed.vertical && !needed.horizontal) {
        needed.horizontal = page.width > whole.width - bars.width;
    }
    return needed;
}

// The product is formed in double, as two large int values could overflow before the division.
int scaled(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Compared as floats, so that a zoomed size is checked before the conversion
// that an out-of-range value would overflow.
bool withinBounds(float width, float height) {
    const auto within = [](float extent) {
        return extent >= static_cast<float>(ZoomState::kMinDeviceExtent) &&
               extent <= static_cast<float>(ZoomState::kMaxDeviceExtent);
    };
    return within(width) && within(height);
}

} // namespace

// Compares the proportions to find the limiting side. A 200 x 100 ref and a 100 x 100 size give r1
// = 2 and r2 = 1, so the height falls to 100 / 2 = 50 and (0, 50) is returned. Equal proportions
// or an empty size leave size as it is and return (0, 0).
Size fitAspect(Size ref, Size& size) {
    assert(ref.width > 0 && ref.height > 0);
    if (size.width <= 0 || size.height <= 0) {
        return {};
    }
    const float r1 = static_cast<float>(ref.width) / static_cast<float>(ref.height);
    const float r2 = static_cast<float>(size.width) / static_cast<float>(size.height);
    Size remainder;
    if (r1 > r2) {
        const int h = static_cast<int>(static_cast<float>(size.width) / r1);
        remainder = {0, size.height - h};
        size.height = h;
    } else if (r1 < r2) {
        const int w = static_cast<int>(r1 * static_cast<float>(size.height));
        remainder = {size.width - w, 0};
        size.width = w;
    }
    return remainder;
}

void ZoomState::setZoomExtent(Size page) {
    assert(page.width > 0 && page.height > 0);
    totalSize_ = page;
    baseDeviceSize_ = page;
    totalDeviceSize_ = page;
    zoomFactor_ = 1.0f;
    // Setting the position to itself clamps it to the range of the new page.
    setScrollPosition(scroll_);
}

void ZoomState::setClientArea(Size whole, Size scrollBars) {
    wholeClient_ = whole;
    scrollBars_ = scrollBars;
    setScrollPosition(scroll_);
}

void ZoomState::setCentered(bool centered) {
    centered_ = centered;
}

void ZoomState::setScrollPosition(Point position) {
    const Size range = scrollRange();
    scroll_ = {std::clamp(position.x, 0, range.width), std::clamp(position.y, 0, range.height)};
}

bool ZoomState::horizontalBarShown() const {
    return barsNeeded(totalDeviceSize_, wholeClient_, scrollBars_).horizontal;
}

bool ZoomState::verticalBarShown() const {
    return barsNeeded(totalDeviceSize_, wholeClient_, scrollBars_).vertical;
}

// The bars are worked out from the whole area and not from this result, which would be circular.
Size ZoomState::clientSize() const {
    const ScrollBars bars = barsNeeded(totalDeviceSize_, wholeClient_, scrollBars_);
    return {std::max(0, wholeClient_.width - (bars.vertical ? scrollBars_.width : 0)),
            std::max(0, wholeClient_.height - (bars.horizontal ? scrollBars_.height : 0))};
}

Size ZoomState::scrollRange() const {
    const Size client = clientSize();
    return {std::max(0, totalDeviceSize_.width - client.width),
            std::max(0, totalDeviceSize_.height - client.height)};
}

Size ZoomState::pageStep() const {
    return {totalDeviceSize_.width / 10, totalDeviceSize_.height / 10};
}

Size ZoomState::lineStep() const {
    const Size page = pageStep();
    return {page.width / 10, page.height / 10};
}

Point ZoomState::viewportOrigin() const {
    const Size client = clientSize();
    const bool centreX = centered_ && totalDeviceSize_.width < client.width;
    const bool centreY = centered_ && totalDeviceSize_.height < client.height;
    return {centreX ? (client.width - totalDeviceSize_.width) / 2 : -scroll_.x,
            centreY ? (client.height - totalDeviceSize_.height) / 2 : -scroll_.y};
}

Point ZoomState::logicalToDevice(Point logical) const {
    const Point origin = viewportOrigin();
    return {origin.x + scaled(logical.x, totalDeviceSize_.width, totalSize_.width),
            origin.y + scaled(logical.y, totalDeviceSize_.height, totalSize_.height)};
}

// Undoes logicalToDevice up to rounding. With 1000 units on 500 pixels, scrolled by 100, logical
// 400 lies at -100 + 200 = 100, and device 100 comes back as (100 + 100) * 1000 / 500 = 400.
Point ZoomState::deviceToLogical(Point device) const {
    const Point origin = viewportOrigin();
    return {scaled(device.x - origin.x, totalSize_.width, totalDeviceSize_.width),
            scaled(device.y - origin.y, totalSize_.height, totalDeviceSize_.height)};
}

bool ZoomState::zoomAtPoint(std::optional<Point> p, float factor) {
    return zoomTo(zoomFactor_ * factor, p.value_or(clientCentre()));
}

bool ZoomState::unzoomAtPoint(std::optional<Point> p, float factor) {
    return zoomTo(zoomFactor_ / factor, p.value_or(clientCentre()));
}

bool ZoomState::zoomToBox(Rect box) {
    if (box.left > box.right) {
        std::swap(box.left, box.right);
    }
    if (box.top > box.bottom) {
        std::swap(box.top, box.bottom);
    }
    const Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const Point first = logicalToDevice({box.left, box.top});
    const Point last = logicalToDevice({box.right, box.bottom});
    // Measured in device pixels, so a small hand movement counts as a click at any zoom factor.
    // This also catches a box flat on both axes, so at least one factor below is finite.
    if (std::max(last.x - first.x, last.y - first.y) < kMinBoxExtent) {
        return zoomAtPoint(centre, kClickFactor);
    }
    // The client rectangle runs from 0 to its width and height; a box flat
    // on one axis is fitted on the other alone.
    const Size client = clientSize();
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const float byWidth =
        width > 0 ? static_cast<float>(client.width + 1) / static_cast<float>(width) : HUGE_VALF;
    const float byHeight =
        height > 0 ? static_cast<float>(client.height + 1) / static_cast<float>(height) : HUGE_VALF;
    // The quotient is the new factor itself, not a multiple of the current one, because at factor
    // 1 a logical unit is one pixel. A 100 x 50 box in a 400 x 300 client area gives 4.01 and
    // 6.02; the smaller keeps the whole box in view.
    return zoomTo(std::min(byWidth, byHeight), centre);
}

bool ZoomState::fitToWindow() {
    // Starts from the area without scroll bars, since a page fitted into it needs none. An empty
    // area passes through fitAspect unchanged and fails the bounds check.
    Size fitted = wholeClient_;
    fitAspect(totalSize_, fitted);
    if (!withinBounds(static_cast<float>(fitted.width), static_cast<float>(fitted.height))) {
        return false;
    }
    totalDeviceSize_ = fitted;
    zoomFactor_ = static_cast<float>(fitted.width) / static_cast<float>(baseDeviceSize_.width);
    setScrollPosition(scroll_);
    return true;
}

std::optional<Size> ZoomState::deviceSizeAt(float factor) const {
    const float width = static_cast<float>(baseDeviceSize_.width) * factor;
    const float height = static_cast<float>(baseDeviceSize_.height) * factor;
    if (!withinBounds(width, height)) {
        return std::nullopt;
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// The size is checked before a member changes, so a refused step leaves the state as it was. The
// new size is set before centreOn, which maps p through it.
bool ZoomState::zoomTo(float factor, Point p) {
    const std::optional<Size> size = deviceSizeAt(factor);
    if (!size) {
        return false;
    }
    zoomFactor_ = factor;
    totalDeviceSize_ = *size;
    setScrollPosition(scroll_);
    centreOn(p);
    return true;
}

// The device position has the scroll position taken off, so adding scroll_ gives the place on the
// page in pixels. Near a page edge setScrollPosition clamps, and the point then sits off centre.
void ZoomState::centreOn(Point logical) {
    const Point device = logicalToDevice(logical);
    const Size client = clientSize();
    setScrollPosition(
        {device.x + scroll_.x - client.width / 2, device.y + scroll_.y - client.height / 2});
}

Point ZoomState::clientCentre() const {
    const Size client = clientSize();
    return deviceToLogical({client.width / 2, client.height / 2});
}

} // namespace wysk
