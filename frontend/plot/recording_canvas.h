#pragma once
// A canvas that records every drawing call with the state in force, so that
// tests can compare what a drawing routine drew.
//
// Text metrics are deterministic and independent of installed fonts: every
// character is font.height / 2 units wide and a text is font.height high.

#include <string>
#include <vector>

#include "frontend/plot/canvas_state.h"

namespace wysk {

enum class CanvasOp { MoveTo, LineTo, Rectangle, Polygon, Ellipse, Text, Bitmap, Svg };

struct RecordedCall {
    CanvasOp op = CanvasOp::MoveTo;
    // MoveTo: the point; LineTo: the current position and the end point;
    // Polygon: its corners; Text: the reference point.
    std::vector<Point> points;
    Rect rect; // Rectangle, Ellipse, Bitmap and Svg
    std::string text;
    CanvasState state;
};

// A straight line drawn by lineTo.
struct Segment {
    Point from;
    Point to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

class RecordingCanvas : public StatefulCanvas {
public:
    static Size extentOf(const FontSpec& font, const std::string& text);

    void moveTo(Point p) override;
    void lineTo(Point p) override;
    void rectangle(const Rect& r) override;
    void polygon(const std::vector<Point>& points) override;
    void ellipse(const Rect& r) override;
    void textOut(Point p, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    void drawBitmap(const Bitmap& bitmap, const Rect& target) override;
    void drawSvg(const std::string& svg, const Rect& target) override;

    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::vector<RecordedCall> callsOf(CanvasOp op) const;
    std::vector<Segment> segments() const;
    std::vector<std::string> texts() const;

private:
    void record(CanvasOp op, std::vector<Point> points, Rect rect = {}, std::string text = {});

    std::vector<RecordedCall> calls_;
    Point position_;
};

} // namespace wysk
