#pragma once
// The scrolling, zooming page view that the map view builds on.
//
// The page is drawn through the mapping of ZoomState: window = totalSize,
// viewport = totalDeviceSize at the scroll position (or centred while the
// page is smaller than the window). The scroll bars follow totalDeviceSize
// with steps of a tenth of the page and a tenth of that.
//
// Mouse tools, by zoomMode: 0 none, 1 zoom in (a click zooms by 1.25 about
// the point, a dragged box fills the window), 2 zoom out (a click divides
// the factor by 1.25 about the point). The right button drops a box being
// dragged, and otherwise ends the zoom mode. Over the client area the cursor
// is the arrow in mode 0, a magnifier with a minus in mode 2 and one with a
// plus otherwise; a cross-hair while a box is dragged.

#include <QAbstractScrollArea>
#include <QCursor>

#include <optional>

#include "frontend/app/zoom_state.h"
#include "frontend/plot/canvas.h"

class QPainter;
class QRubberBand;

namespace wysk {

class CZoomView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CZoomView(QWidget* parent = nullptr);

    // A page of page logical units at zoom factor 1.
    void setZoomExtent(Size page);
    // The zoom operations of ZoomState, followed by the scroll bars and a
    // repaint; false when refused at a bound.
    bool zoomAtPoint(std::optional<Point> p, float factor);
    bool unzoomAtPoint(std::optional<Point> p, float factor);
    bool zoomToBox(Rect box);
    // Fits the page into the window. Before the window is first shown its
    // size is not known yet: the fit then waits for the show.
    void fitToWindow();

    int zoomMode() const { return zoomMode_; }
    // Sets the mode and the cursor that goes with it.
    void setZoomMode(int mode);
    bool dragging() const { return dragging_; }
    // The zoom box being dragged, in logical units.
    Rect dragBox() const { return dragBox_; }

    const ZoomState& zoom() const { return zoom_; }
    // The logical point under a point of the viewport.
    Point deviceToLogical(QPoint device) const;

protected:
    // The screen mapping on a painter of the viewport.
    void preparePainter(QPainter& painter) const;
    // True while the mouse's left button and moves go to the zoom tools;
    // the right button always does.
    virtual bool zoomToolActive() const { return true; }
    // The right button has switched the zoom mode off (not while dragging).
    virtual void zoomModeCancelled() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Client area, scroll bars and a repaint after the page size changed.
    void applyZoom();
    void updateCursor();
    // The zoom box on the viewport, in device pixels.
    QRect dragBoxOnDevice() const;

    ZoomState zoom_;
    int zoomMode_ = 0;
    bool dragging_ = false;
    Rect dragBox_;
    bool fitPending_ = false;
    QRubberBand* rubberBand_;
    QCursor zoomInCursor_;
    QCursor zoomOutCursor_;
};

} // namespace wysk
