/*
 * Shows a ZoomState in a scroll area and turns mouse, scroll and resize events into changes of it.
 * The zoom methods change zoom_ and then call applyZoom, which carries the result over to the
 * scroll bars and repaints; a bar moved by the user goes the other way, through scrollContentsBy.
 * Press, move and release build a zoom box while zoomToolActive allows it and zoomMode_ is 1, and
 * mode 2 zooms out on release.
 */
#include "frontend/app/zoom_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRubberBand>
#include <QScrollBar>

namespace wysk {

namespace {

// A magnifying glass with a plus (zoom in) or a minus (zoom out) in its lens;
// the hot spot is the middle of the lens.
QCursor magnifierCursor(bool plus) {
    constexpr int kSize = 32;
    // The lens rim crosses the diagonal at about 12 + 9 * 0.7 = 18, so the handle starts at 19.
    // Its 6 pixel white line under the 4 pixel black one leaves a rim of 1 pixel on each side.
    constexpr int kLensCentre = 12;
    constexpr int kLensRadius = 9;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The handle, dark with a light rim so that it shows on any background.
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(19, 19, 28, 28);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(19, 19, 28, 28);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPoint(kLensCentre, kLensCentre), kLensRadius, kLensRadius);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(kLensCentre - 5, kLensCentre, kLensCentre + 5, kLensCentre);
    if (plus) {
        painter.drawLine(kLensCentre, kLensCentre - 5, kLensCentre, kLensCentre + 5);
    }
    // The pixmap must have no active painter when the cursor is made from it.
    painter.end();
    return QCursor(pixmap, kLensCentre, kLensCentre);
}

Size toSize(QSize size) {
    return {size.width(), size.height()};
}

} // namespace

// The rubber band is a child of the viewport, so its geometry uses the same coordinates as the
// mouse events, and the viewport deletes it.
CZoomView::CZoomView(QWidget* parent)
    : QAbstractScrollArea(parent), rubberBand_(new QRubberBand(QRubberBand::Rectangle, viewport())),
      zoomInCursor_(magnifierCursor(true)), zoomOutCursor_(magnifierCursor(false)) {
    // The page is white paper, and so is the window around it.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    // The readout follows the mouse without a button pressed.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    updateCursor();
}

void CZoomView::setZoomExtent(Size page) {
    // Drops a fit still waiting for the window to show; a caller that wants the new page fitted
    // has to ask after this call.
    fitPending_ = false;
    zoom_.setZoomExtent(page);
    applyZoom();
}

bool CZoomView::zoomAtPoint(std::optional<Point> p, float factor) {
    if (!zoom_.zoomAtPoint(p, factor)) {
        return false;
    }
    applyZoom();
    return true;
}

bool CZoomView::unzoomAtPoint(std::optional<Point> p, float factor) {
    if (!zoom_.unzoomAtPoint(p, factor)) {
        return false;
    }
    applyZoom();
    return true;
}

bool CZoomView::zoomToBox(Rect box) {
    if (!zoom_.zoomToBox(box)) {
        return false;
    }
    applyZoom();
    return true;
}

// A view that is not visible may not have its final size yet, so the fit waits for showEvent.
void CZoomView::fitToWindow() {
    if (!isVisible()) {
        fitPending_ = true;
        return;
    }
    applyZoom(); // the client area as it is now
    if (zoom_.fitToWindow()) {
        applyZoom();
    }
}

// Mode 0 is off, 1 zooms in and 2 zooms out. Leaving mode 1 in the middle of a drag drops the box
// without zooming.
void CZoomView::setZoomMode(int mode) {
    zoomMode_ = mode;
    if (dragging_ && mode != 1) {
        dragging_ = false;
        rubberBand_->hide();
    }
    updateCursor();
}

Point CZoomView::deviceToLogical(QPoint device) const {
    return zoom_.deviceToLogical({device.x(), device.y()});
}

// Gives the painter the same mapping as ZoomState::logicalToDevice, so that what is drawn in
// logical units lies where the mouse conversions look for it.
void CZoomView::preparePainter(QPainter& painter) const {
    const Size page = zoom_.totalSize();
    const Size device = zoom_.totalDeviceSize();
    const Point origin = zoom_.viewportOrigin();
    painter.setWindow(0, 0, page.width, page.height);
    painter.setViewport(origin.x, origin.y, device.width, device.height);
}

// A right click undoes one step: during a drag it drops the box and keeps the zoom mode, otherwise
// it turns the mode off and calls zoomModeCancelled. In mode 2 a left press does nothing, as the
// release does the zooming.
void CZoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (dragging_) {
            dragging_ = false;
            rubberBand_->hide();
            updateCursor();
        } else if (zoomMode_ != 0) {
            setZoomMode(0);
            zoomModeCancelled();
        }
        return;
    }
    if (event->button() != Qt::LeftButton || !zoomToolActive()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (zoomMode_ == 1) {
        const Point p = deviceToLogical(event->position().toPoint());
        dragging_ = true;
        // The pressed point stays in left and top while the moves set right and bottom, so the box
        // may be inverted; zoomToBox and dragBoxOnDevice put the corners in order.
        dragBox_ = {p.x, p.y, p.x, p.y};
        rubberBand_->setGeometry(dragBoxOnDevice());
        rubberBand_->show();
        updateCursor();
    }
}

void CZoomView::mouseMoveEvent(QMouseEvent* event) {
    if (!zoomToolActive()) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    if (dragging_ && zoomMode_ == 1) {
        const Point p = deviceToLogical(event->position().toPoint());
        dragBox_.right = p.x;
        dragBox_.bottom = p.y;
        rubberBand_->setGeometry(dragBoxOnDevice());
    }
}

void CZoomView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !zoomToolActive()) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // If a right click dropped the box, dragging_ is already false and the release zooms nothing.
    if (zoomMode_ == 1 && dragging_) {
        dragging_ = false;
        rubberBand_->hide();
        updateCursor();
        zoomToBox(dragBox_);
    } else if (zoomMode_ == 2) {
        updateCursor();
        unzoomAtPoint(deviceToLogical(event->position().toPoint()), ZoomState::kClickFactor);
    }
}

// A resize keeps the zoom factor; the client area, the bars and the scroll limits are worked out
// again.
void CZoomView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    applyZoom();
}

void CZoomView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    if (fitPending_) {
        // Cleared first, since fitToWindow sets it again if the view is not visible.
        fitPending_ = false;
        fitToWindow();
    }
}

// Reads the bars' values instead of adding up the deltas, so zoom_ cannot drift from what the bars
// show.
void CZoomView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    zoom_.setScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->update();
}

// Has to follow a change of zoom_ or of the widget's size, or the bars keep their old ranges and
// steps.
void CZoomView::applyZoom() {
    const Point scroll = zoom_.scrollPosition();
    zoom_.setClientArea(
        toSize(maximumViewportSize()),
        {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()});
    // The bars are shown where their range is not empty, which is where
    // the client area above leaves room for them.
    const Size range = zoom_.scrollRange();
    const Size page = zoom_.pageStep();
    const Size line = zoom_.lineStep();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setRange(0, range.width);
    horizontal->setPageStep(page.width);
    horizontal->setSingleStep(line.width);
    vertical->setRange(0, range.height);
    vertical->setPageStep(page.height);
    vertical->setSingleStep(line.height);
    // Setting one bar reports both bars' values to the zoom state; the
    // position it had before is the one to keep.
    zoom_.setScrollPosition(scroll);
    // The position clamped to the new range, held as a copy: setting the horizontal bar can call
    // scrollContentsBy while the vertical one still has its old value, which would lose kept.y in
    // zoom_.
    const Point kept = zoom_.scrollPosition();
    horizontal->setValue(kept.x);
    vertical->setValue(kept.y);
    zoom_.setScrollPosition(kept);
    viewport()->update();
}

// A drag wins over the zoom mode. Callers update dragging_ and zoomMode_ first, as the cursor
// follows from these two.
void CZoomView::updateCursor() {
    if (dragging_) {
        viewport()->setCursor(Qt::CrossCursor);
    } else if (zoomMode_ == 0) {
        viewport()->setCursor(Qt::ArrowCursor);
    } else if (zoomMode_ == 2) {
        viewport()->setCursor(zoomOutCursor_);
    } else {
        viewport()->setCursor(zoomInCursor_);
    }
}

QRect CZoomView::dragBoxOnDevice() const {
    const Point first = zoom_.logicalToDevice({dragBox_.left, dragBox_.top});
    const Point last = zoom_.logicalToDevice({dragBox_.right, dragBox_.bottom});
    return QRect(QPoint(first.x, first.y), QPoint(last.x, last.y)).normalized();
}

} // namespace wysk
