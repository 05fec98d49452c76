#pragma once
// Labels written along contour lines.
//
// The value is written glyph by glyph along the line itself, turned with it,
// in a gap left open in the line. A label goes only on a stretch that is
// straight enough (direction change at most curveGradient between segments)
// and longer than the label, and only after labelDistance of line has been
// drawn since the start of the piece or since the last label.

#include <array>
#include <string>
#include <vector>

namespace wysk {

class Canvas;
struct ProjectState;
struct ViewLayout;
struct ViewFonts;

// Glyph codes of a label: 1 "-", 2 ".", 3 "/" and 4..13 the digits 0..9.
inline constexpr int kGlyphMinus = 1;
inline constexpr int kGlyphPoint = 2;
inline constexpr int kGlyphSlash = 3;
inline constexpr int kGlyphZero = 4;
char glyphCharacter(int code);

// The label of one contour value.
struct ContourLabel {
    std::array<int, 9> codes{}; // glyph codes, codes[0..count - 1]
    int count = 0;
    int width = 0;             // characters of the label text, at most 9
    std::string measuringText; // the value printed with the label's digits
    float charWidth = 0.0f;    // one glyph cell in world units along x
    float charHeight = 0.0f;   // and along y
    float labelLength = 0.0f;  // straight run needed for one label (world units)

    // The glyphs as text ("12.500", "/////////").
    std::string text() const;
};

// Digits of the label of v with the given number of significant digits:
// as many integer digits as v has (at least one) and the rest as decimals,
// rounded half up in the last place. A label that would need ten or more
// characters, or whose rounded value reaches the next power of ten, is nine
// slashes. The sizes are left zero.
ContourLabel composeContourLabel(float v, int significantDigits);

// composeContourLabel with the sizes measured in the view's contour font
// (re-created unturned and selected for the measurement, savedFont selected
// back afterwards).
ContourLabel formatContourLabel(Canvas& canvas, const ProjectState& state, ViewFonts& fonts,
                                float v);

// The plotter of labelled pieces: points go through as plain line until
// labelDistance is reached, then straight runs are buffered until one is long
// enough for the label, which is drawn in a gap of the line; bends flush the
// run as plain line.
class ContourLabelPlotter {
public:
    // capacity: the most points of one piece (ContourTracer::pieceCapacity).
    ContourLabelPlotter(Canvas& canvas, const ProjectState& state, const ViewLayout& layout,
                        ViewFonts& fonts, int capacity);

    void setLabel(const ContourLabel& label) { label_ = label; }

    // One point of a labelled piece; start for its first point.
    void point(float x, float y, bool start);
    // Draws the points still in the run buffer (after the last point of a
    // piece).
    void flushRun();
    // A whole piece: its points, then the rest of the run.
    void piece(const float* x, const float* y, int count);

private:
    void placeLabel();
    // Finds the segment m >= from for arc length target, adding len[m] to
    // accumulated while it does not exceed target.
    int findSegment(int from, float target, float& accumulated) const;
    void drawGlyph(float x, float y, float ux, float uy, int code);
    void pen(float x, float y, int pen);

    Canvas& canvas_;
    const ProjectState& state_;
    const ViewLayout& layout_;
    ViewFonts& fonts_;
    ContourLabel label_;
    float prevX_ = 0.0f;
    float prevY_ = 0.0f;
    float sinceLabel_ = 0.0f;
    float runLength_ = 0.0f;
    // Direction of the previous segment. Every run takes the direction of its
    // own first segment; the starting value shows only when the first
    // buffered segment of a drawing has no length.
    float dirX_ = 1.0f;
    float dirY_ = 0.0f;
    int runCount_ = 0;
    std::vector<float> runX_; // 1-based
    std::vector<float> runY_;
    std::vector<float> runLen_; // length of the segment ending at each point
};

} // namespace wysk
