/*
 * Appends each drawing call to one list, with a copy of the drawing state at that moment, and
 * answers queries by scanning the list in drawing order. The drawing methods differ in which
 * fields they fill; measuring text adds no entry. The current position is tracked as well, because
 * a line is stored with both of its ends.
 */
#include "frontend/plot/recording_canvas.h"

#include <utility>

namespace wysk {

Size RecordingCanvas::extentOf(const FontSpec& font, const std::string& text) {
    // Bytes are counted and the half height is an integer division: four ASCII characters at
    // height 15 measure 4 * 7 = 28 by 15.
    return {static_cast<int>(text.size()) * (font.height / 2), font.height};
}

void RecordingCanvas::record(CanvasOp op, std::vector<Point> points, Rect rect, std::string text) {
    calls_.push_back({op, std::move(points), rect, std::move(text), state()});
}

void RecordingCanvas::moveTo(Point p) {
    record(CanvasOp::MoveTo, {p});
    position_ = p;
}

void RecordingCanvas::lineTo(Point p) {
    // Recorded before position_ moves on, since the entry needs the old position as its start.
    record(CanvasOp::LineTo, {position_, p});
    position_ = p;
}

void RecordingCanvas::rectangle(const Rect& r) {
    record(CanvasOp::Rectangle, {}, r);
}

void RecordingCanvas::polygon(const std::vector<Point>& points) {
    record(CanvasOp::Polygon, points);
}

void RecordingCanvas::ellipse(const Rect& r) {
    record(CanvasOp::Ellipse, {}, r);
}

void RecordingCanvas::textOut(Point p, const std::string& text) {
    record(CanvasOp::Text, {p}, {}, text);
}

Size RecordingCanvas::textExtent(const std::string& text) {
    return extentOf(state().font, text);
}

void RecordingCanvas::drawBitmap(const Bitmap&, const Rect& target) {
    record(CanvasOp::Bitmap, {}, target);
}

void RecordingCanvas::drawSvg(const std::string&, const Rect& target) {
    record(CanvasOp::Svg, {}, target);
}

std::vector<RecordedCall> RecordingCanvas::callsOf(CanvasOp op) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : calls_) {
        if (call.op == op) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<Segment> RecordingCanvas::segments() const {
    std::vector<Segment> found;
    for (const RecordedCall& call : calls_) {
        if (call.op == CanvasOp::LineTo) {
            // Both indexes exist because lineTo records exactly two points.
            found.push_back({call.points[0], call.points[1]});
        }
    }
    return found;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> found;
    for (const RecordedCall& call : calls_) {
        if (call.op == CanvasOp::Text) {
            found.push_back(call.text);
        }
    }
    return found;
}

} // namespace wysk
