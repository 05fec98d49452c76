#pragma once
// The selected objects and modes of a drawing surface, with the save and
// restore stack that the canvas implementations share.

#include <vector>

#include "frontend/plot/canvas.h"

namespace wysk {

struct CanvasState {
    Pen pen;
    Brush brush;
    FontSpec font;
    Color textColor = kBlack;
    Color backgroundColor = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    MixMode mixMode = MixMode::Copy;
    friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

// Keeps the state that the setters select; drawing is left to the
// implementations, which read state() when they draw.
class StatefulCanvas : public Canvas {
public:
    void setPen(const Pen& pen) override { current_.pen = pen; }
    void setBrush(const Brush& brush) override { current_.brush = brush; }
    Pen pen() const override { return current_.pen; }
    Brush brush() const override { return current_.brush; }
    void setFont(const FontSpec& font) override { current_.font = font; }
    FontSpec font() const override { return current_.font; }
    void setTextColor(Color color) override { current_.textColor = color; }
    void setBackgroundColor(Color color) override { current_.backgroundColor = color; }
    void setBackgroundMode(BackgroundMode mode) override { current_.backgroundMode = mode; }
    void setMixMode(MixMode mode) override { current_.mixMode = mode; }

    void save() override { saved_.push_back(current_); }
    // A restore without a matching save leaves the state as it is.
    void restore() override {
        if (!saved_.empty()) {
            current_ = saved_.back();
            saved_.pop_back();
        }
    }

    const CanvasState& state() const { return current_; }

private:
    CanvasState current_;
    std::vector<CanvasState> saved_;
};

// A canvas that collects connected lines into one polyline and draws it
// when the line state changes (pen, background, mix mode, a restore), so
// that a contour stays one path. Drawing calls flush it themselves.
class PolylineCollectingCanvas : public StatefulCanvas {
public:
    void setPen(const Pen& pen) override {
        flushPolyline();
        StatefulCanvas::setPen(pen);
    }
    void setBackgroundColor(Color color) override {
        flushPolyline();
        StatefulCanvas::setBackgroundColor(color);
    }
    void setBackgroundMode(BackgroundMode mode) override {
        flushPolyline();
        StatefulCanvas::setBackgroundMode(mode);
    }
    void setMixMode(MixMode mode) override {
        flushPolyline();
        StatefulCanvas::setMixMode(mode);
    }
    void restore() override {
        flushPolyline();
        StatefulCanvas::restore();
    }

private:
    // Draws the lines collected since the last move.
    virtual void flushPolyline() = 0;
};

} // namespace wysk
