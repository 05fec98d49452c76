#pragma once
// Axes of the concentration-over-time plot with tick values a reader can
// take in at a glance: linear axes step by 1, 2 or 5 times a power of ten
// from a multiple of the step; a logarithmic axis marks whole decades.
//
//     0 to 5475, at most 8 ticks    0, 1000, 2000, 3000, 4000, 5000, 6000
//     the same, tight               0, 1000, 2000, 3000, 4000, 5000 (the axis ends at 5475)
//     1e-3 to 9987, logarithmic     0.001, 0.01, ... 1000, 10000

#include <string>
#include <vector>

namespace wysk {

struct AxisScale {
    double low = 0.0;
    double high = 1.0;
    bool logarithmic = false;
    std::vector<double> ticks; // ascending, from low to high
    int decimals = 0;          // of the tick texts of a linear axis
};

// A linear axis with at most maxTicks ticks (at least 2). It starts at the
// last tick at or below low and ends at the first tick at or above high; a
// tight axis spans low to high exactly, with the ticks that lie within. A
// range without extent is widened to one unit of its value (or 0 to 1).
AxisScale linearAxis(double low, double high, int maxTicks, bool tight = false);

// Whole decades around the positive values from smallest to largest, at most
// maxDecades below the top decade; every second decade is marked when more
// than maxTicks would be. Without a positive value the axis spans 0.1 to 1.
AxisScale logarithmicAxis(double smallest, double largest, int maxDecades, int maxTicks);

// The text of a tick: with the axis' decimals on a linear axis ("0", "2.5",
// "0.005"); on a logarithmic one 0.001 to 10000 as plain numbers, others as
// "1e-05", "1e+06".
std::string tickText(const AxisScale& axis, double value);

// Where value lies along the axis, 0 at low and 1 at high; values outside
// the range (and non-positive values on a logarithmic axis) are held at the
// nearer end.
double axisFraction(const AxisScale& axis, double value);

} // namespace wysk
