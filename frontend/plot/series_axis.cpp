/*
 * Chooses the ticks of linear and logarithmic axes, prints them and maps values onto the axis.
 * linearAxis or logarithmicAxis builds an AxisScale, which tickText and axisFraction then read;
 * axisFraction divides by the axis' extent, so low and high must differ. Small tolerances around
 * floor and ceil keep a value that sits on a step or decade from slipping to the next one through
 * rounding error.
 */
#include "frontend/plot/series_axis.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/model/number_text.h"

namespace wysk {

namespace {

// The steps of a linear axis within one decade.
constexpr std::array<double, 3> kStepFactors = {1.0, 2.0, 5.0};

// Decimals of the tick texts for a step: enough for the step's first digit.
int decimalsOf(double step) {
    // A step of 0.02 has the logarithm -1.7, floored to -2, and gets 2 decimals; a step of 1000
    // gives -3, held at 0.
    return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 9);
}

// value with the given number of decimals (0 to 9), C locale.
std::string fixedText(double value, int decimals) {
    static constexpr std::array<const char*, 10> kFormats = {
        "%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f", "%.7f", "%.8f", "%.9f"};
    return formatC(kFormats[static_cast<std::size_t>(std::clamp(decimals, 0, 9))], value);
}

} // namespace

AxisScale linearAxis(double low, double high, int maxTicks, bool tight) {
    maxTicks = std::max(maxTicks, 2);
    if (!(high > low)) {
        const double unit = low == 0.0 ? 1.0 : std::fabs(low);
        high = low + unit;
    }
    const double span = high - low;
    // Half of this decade is already less than span / (maxTicks - 1), so no smaller step could fit
    // and the first one that does is the finest. For 0 to 5475 with 8 ticks the search starts at
    // 100: steps 100, 200 and 500 need 56, 29 and 12 ticks, then 1000 fits with 7.
    double decade = std::pow(10.0, std::floor(std::log10(span / (maxTicks - 1))));
    AxisScale axis;
    for (;;) {
        for (const double factor : kStepFactors) {
            const double step = factor * decade;
            const double first = std::floor(low / step + 1e-9) * step;
            const double last = std::ceil(high / step - 1e-9) * step;
            const auto count = static_cast<int>(std::lround((last - first) / step)) + 1;
            if (count <= maxTicks) {
                axis.low = tight ? low : first;
                axis.high = tight ? high : last;
                axis.decimals = decimalsOf(step);
                for (int k = 0; k < count; ++k) {
                    // Whole multiples of the step, so that 0 is exactly 0.
                    const double tick = (std::round(first / step) + k) * step;
                    const double slack = 1e-9 * step;
                    if (tick >= axis.low - slack && tick <= axis.high + slack) {
                        axis.ticks.push_back(tick);
                    }
                }
                return axis;
            }
        }
        decade *= 10.0;
    }
}

AxisScale logarithmicAxis(double smallest, double largest, int maxDecades, int maxTicks) {
    AxisScale axis;
    axis.logarithmic = true;
    if (!(largest > 0.0)) {
        axis.low = 0.1;
        axis.high = 1.0;
        axis.ticks = {0.1, 1.0};
        return axis;
    }
    const int top = static_cast<int>(std::ceil(std::log10(largest) - 1e-9));
    int bottom =
        smallest > 0.0 ? static_cast<int>(std::floor(std::log10(smallest) + 1e-9)) : top - 1;
    // At least one decade remains, so the axis has an extent: 100 as both smallest and largest
    // gives top 2 and bottom 1. With maxDecades 6, a largest value of 9987 gives top 4, and a
    // smallest of 1e-5 is cut off at bottom -2.
    bottom = std::clamp(bottom, top - maxDecades, top - 1);
    const int every = (top - bottom + 1) > maxTicks ? 2 : 1;
    axis.low = std::pow(10.0, bottom);
    axis.high = std::pow(10.0, top);
    // Counting down from the top keeps the top decade marked; at every second decade the bottom
    // one may go unmarked.
    for (int k = top; k >= bottom; k -= every) {
        axis.ticks.insert(axis.ticks.begin(), std::pow(10.0, k));
    }
    return axis;
}

std::string tickText(const AxisScale& axis, double value) {
    if (axis.logarithmic) {
        const int power = static_cast<int>(std::lround(std::log10(value)));
        if (power >= -3 && power <= 4) {
            // 0.01 has power -2 and gets 2 decimals; 1000 asks for -3, which fixedText holds at 0.
            return fixedText(value, -power);
        }
        return formatC("1e%+03d", power);
    }
    // A tick at zero prints as 0, never as -0.
    return fixedText(value == 0.0 ? 0.0 : value, axis.decimals);
}

double axisFraction(const AxisScale& axis, double value) {
    double fraction = 0.0;
    if (axis.logarithmic) {
        fraction = value > 0.0 ? (std::log10(value) - std::log10(axis.low)) /
                                     (std::log10(axis.high) - std::log10(axis.low))
                               : 0.0;
    } else {
        fraction = (value - axis.low) / (axis.high - axis.low);
    }
    return std::clamp(fraction, 0.0, 1.0);
}

} // namespace wysk
