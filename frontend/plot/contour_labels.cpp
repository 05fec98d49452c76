#include "frontend/plot/contour_labels.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/plot/view_fonts.h"
#include "frontend/plot/view_layout.h"

namespace wysk {

namespace {

// Tenths of a degree per radian.
constexpr double kTenthDegreesPerRadian = 572.9578049044296;
constexpr Color kLabelBlue = rgb(0, 0, 255);

// The digits come from a single-precision unit, which is not exactly a power
// of ten: a remainder just below the previous unit gives a digit of ten (and
// one just above the sum a digit below zero) where the digits before it are
// one short (or one over). The sum of digit times unit is still the rounded
// value, so carrying into the digits before shows that value.
void carryDigits(std::array<int, 9>& digits, int count) {
    for (int k = count - 1; k > 0; --k) {
        auto& d = digits[static_cast<std::size_t>(k)];
        const int carry = d >= 10 ? d / 10 : (d < 0 ? -((9 - d) / 10) : 0);
        d -= 10 * carry;
        digits[static_cast<std::size_t>(k - 1)] += carry;
    }
    // The rounded value is below the next power of ten, so the leading digit
    // stays within 0..9; the clamp only keeps the glyph code defined.
    digits[0] = std::clamp(digits[0], 0, 9);
}

} // namespace

char glyphCharacter(int code) {
    switch (code) {
    case kGlyphMinus:
        return '-';
    case kGlyphPoint:
        return '.';
    case kGlyphSlash:
        return '/';
    default:
        assert(code >= kGlyphZero && code <= kGlyphZero + 9);
        return static_cast<char>('0' + (code - kGlyphZero));
    }
}

std::string ContourLabel::text() const {
    std::string s;
    for (int g = 0; g < count; ++g) {
        s += glyphCharacter(codes[static_cast<std::size_t>(g)]);
    }
    return s;
}

ContourLabel composeContourLabel(float v, int significantDigits) {
    ContourLabel label;
    const float a = std::fabs(v);
    const double d = a > 0.0f ? std::log10(static_cast<double>(a)) + 0.001 : 0.0;
    // An infinite value would have no integer digit count; capped far beyond
    // the nine characters a label can hold, it gets the slashes.
    const int nInt = d > 0.0 ? static_cast<int>(std::min(d + 1.0, 99.0)) : 1;
    int nDec = significantDigits - nInt;
    if (nDec < 1) {
        nDec = 0;
    }
    int w = nInt + nDec + (nDec > 0 ? 1 : 0) + (v < 0.0f ? 1 : 0);
    // The measuring text: v printed with nInt + nDec places, nDec decimals.
    const std::string format = formatC("%s%d.%df", "%", nInt + nDec, nDec);
    label.measuringText = formatC(format.c_str(), static_cast<double>(v));

    // Rounded half up in the last shown place.
    const double half = 5.0 * std::pow(0.1, nDec + 1);
    const float r = static_cast<float>(v >= 0.0f ? v + half : v - half);
    const float magnitude = std::fabs(r);
    if (w < 10 && magnitude < std::pow(10.0, nInt)) {
        auto push = [&label](int code) {
            label.codes[static_cast<std::size_t>(label.count)] = code;
            ++label.count;
        };
        if (r < 0.0f) {
            push(kGlyphMinus);
        }
        // Digits by repeated scaling of the unit, in single precision.
        std::array<int, 9> digits{};
        const int digitCount = nInt + nDec;
        float unit = static_cast<float>(std::pow(10.0, nInt));
        float sum = 0.0f;
        float rem = magnitude;
        for (int k = 0; k < digitCount; ++k) {
            unit = static_cast<float>(unit * 0.1);
            const int d = static_cast<int>(rem / unit);
            sum += static_cast<float>(d) * unit;
            rem = magnitude - sum;
            digits[static_cast<std::size_t>(k)] = d;
        }
        carryDigits(digits, digitCount);
        for (int k = 0; k < digitCount; ++k) {
            if (k == nInt) {
                push(kGlyphPoint);
            }
            push(kGlyphZero + digits[static_cast<std::size_t>(k)]);
        }
    } else {
        w = 9;
        label.codes.fill(kGlyphSlash);
        label.count = 9;
    }
    label.width = w;
    return label;
}

ContourLabel formatContourLabel(Canvas& canvas, const ProjectState& state, ViewFonts& fonts,
                                float v) {
    ContourLabel label = composeContourLabel(v, state.significantDigits);
    recreateFont(fonts, fonts.contourFont, 0);
    selectFont(canvas, fonts, fonts.contourFont);
    const Size extent = canvas.textExtent(label.measuringText.substr(0, label.width));
    const int w = label.width;
    label.charWidth = static_cast<float>(1.2 * (extent.width / state.xScale) / w);
    label.charHeight = static_cast<float>(1.2 * extent.height / state.yScale);
    label.labelLength = label.charWidth * static_cast<float>(w + w / 4 + 2);
    selectSavedFont(canvas, fonts);
    return label;
}

ContourLabelPlotter::ContourLabelPlotter(Canvas& canvas, const ProjectState& state,
                                         const ViewLayout& layout, ViewFonts& fonts, int capacity)
    : canvas_(canvas), state_(state), layout_(layout), fonts_(fonts),
      runX_(static_cast<std::size_t>(capacity) + 1), runY_(runX_.size()), runLen_(runX_.size()) {}

void ContourLabelPlotter::pen(float x, float y, int pen) {
    plotPen(canvas_, layout_, state_, x, y, pen);
}

void ContourLabelPlotter::piece(const float* x, const float* y, int count) {
    for (int k = 0; k < count; ++k) {
        point(x[k], y[k], k == 0);
    }
    flushRun();
}

void ContourLabelPlotter::flushRun() {
    for (int k = 1; k <= runCount_; ++k) {
        pen(runX_[k], runY_[k], kPenDown);
    }
    runCount_ = 0;
    runLength_ = 0.0f;
}

void ContourLabelPlotter::point(float x, float y, bool start) {
    if (start) {
        prevX_ = x;
        prevY_ = y;
        sinceLabel_ = 0.0f;
        runLength_ = 0.0f;
        runCount_ = 0;
        pen(x, y, kPenUp);
        return;
    }
    const float dx = prevX_ - x;
    const float dy = prevY_ - y;
    const float seg = (dx == 0.0f && dy == 0.0f) ? 0.0f : std::sqrt(dx * dx + dy * dy);
    sinceLabel_ += seg;
    if (sinceLabel_ <= state_.labelDistance) {
        pen(x, y, kPenDown);
        prevX_ = x;
        prevY_ = y;
        return;
    }

    float ux = dirX_;
    float uy = dirY_;
    if (seg != 0.0f) {
        ux = dx / seg;
        uy = dy / seg;
        if (runCount_ == 0) {
            dirX_ = ux;
            dirY_ = uy;
        }
    }
    const float change = (std::fabs(ux - dirX_) + std::fabs(uy - dirY_)) * 0.5f;
    dirX_ = ux;
    dirY_ = uy;

    if (runCount_ == 0) {
        runCount_ = 1;
        runX_[1] = prevX_;
        runY_[1] = prevY_;
        runLen_[1] = 0.0f;
    }
    assert(runCount_ + 1 < static_cast<int>(runX_.size()));
    ++runCount_;
    runX_[runCount_] = x;
    runY_[runCount_] = y;
    runLen_[runCount_] = seg;

    prevX_ = x;
    prevY_ = y;
    if (change <= state_.curveGradient) {
        runLength_ += seg;
        if (runLength_ > label_.labelLength) {
            placeLabel();
        }
        return;
    }
    // The run bends: it becomes plain line and a new run starts here.
    flushRun();
}

int ContourLabelPlotter::findSegment(int from, float target, float& accumulated) const {
    // The label fits the run, so the search ends inside it; stopping at the
    // run's last point keeps a last-place rounding of the arc length from
    // reading past it.
    int m = from;
    for (;;) {
        accumulated += runLen_[m];
        if (accumulated > target || m >= runCount_) {
            return m;
        }
        ++m;
    }
}

void ContourLabelPlotter::placeLabel() {
    const float glyphStep = label_.charWidth;
    float* xs = runX_.data();
    float* ys = runY_.data();
    float* len = runLen_.data();
    const int n = runCount_;
    // Labels read from left to right: a run going leftwards is turned round,
    // each length staying with the segment that ends at its point.
    const bool reversed = xs[n] < xs[1];
    if (reversed) {
        std::reverse(xs + 1, xs + n + 1);
        std::reverse(ys + 1, ys + n + 1);
        std::reverse(len + 2, len + n + 1);
        pen(xs[1], ys[1], kPenUp);
    }

    float s = 0.0f;
    float accumulated = 0.0f;
    int p = 2;
    // The point at arc length s on segment m.
    const auto pointAt = [&](int m, float& qx, float& qy) {
        const float f = (s - (accumulated - len[m])) / len[m];
        qx = xs[m - 1] + f * (xs[m] - xs[m - 1]);
        qy = ys[m - 1] + f * (ys[m] - ys[m - 1]);
    };
    for (int g = 0; g < label_.count; ++g) {
        s += glyphStep;
        const int m = findSegment(p, s, accumulated);
        float qx = 0.0f;
        float qy = 0.0f;
        pointAt(m, qx, qy);
        accumulated -= len[m];
        const int m2 = findSegment(m, s + glyphStep, accumulated);
        float ux = xs[m2] - qx;
        float uy = ys[m2] - qy;
        const float d = std::sqrt(ux * ux + uy * uy);
        if (d > 0.0f) {
            ux /= d;
            uy /= d;
        } else {
            ux = 1.0f;
            uy = 0.0f;
        }
        accumulated -= len[m2];
        p = m2;
        drawGlyph(qx + uy * label_.charHeight * 0.5f, qy - ux * label_.charHeight * 0.5f, ux, uy,
                  label_.codes[static_cast<std::size_t>(g)]);
    }
    // The line resumes two glyph widths past the last glyph.
    s += 2.0f * glyphStep;
    const int m = findSegment(p, s, accumulated);
    float rx = 0.0f;
    float ry = 0.0f;
    pointAt(m, rx, ry);
    pen(rx, ry, kPenUp);
    sinceLabel_ = 0.0f;
    for (int k = m; k <= n; ++k) {
        pen(xs[k], ys[k], kPenDown);
    }
    runCount_ = 0;
    runLength_ = 0.0f;
    if (reversed) {
        pen(xs[1], ys[1], kPenUp);
    }
}

void ContourLabelPlotter::drawGlyph(float x, float y, float ux, float uy, int code) {
    // Turned with the line but never upside down: the angle of the direction
    // folded into -90..90 degrees.
    double angle;
    if (std::fabs(ux) > 0.0f) {
        angle = std::atan(static_cast<double>(uy / ux)) * kTenthDegreesPerRadian;
    } else {
        angle = uy > 0.0f ? 900.0 : -900.0;
    }
    recreateFont(fonts_, fonts_.contourFont, static_cast<int>(angle));
    selectFont(canvas_, fonts_, fonts_.contourFont);
    canvas_.setTextColor(kLabelBlue);
    canvas_.textOut(viewToLogical(layout_, state_, x, y), std::string(1, glyphCharacter(code)));
    canvas_.setTextColor(kBlack);
    selectSavedFont(canvas_, fonts_);
}

} // namespace wysk
