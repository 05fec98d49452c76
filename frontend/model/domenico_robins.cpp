#include "frontend/model/domenico_robins.h"

#include <cmath>
#include <cstddef>

#include "frontend/model/project_state.h"
#include "frontend/model/statistics.h"

namespace wysk {

namespace {

// The values the solution keeps in single precision are rounded where they
// are formed; everything between them is carried in double.
double single(double value) {
    return static_cast<float>(value);
}

} // namespace

double drErfc(float u) {
    if (!(u > -3.0f)) {
        return 2.0;
    }
    if (u >= 3.0f) {
        return 0.0;
    }
    // Abramowitz and Stegun 7.1.28 (error below 3e-7). a1 and a2 are the
    // table values 0.0705230784 and 0.0422820123 as they were held in single
    // precision; a3..a6 are the doubles of the table values.
    constexpr double a1 = 0.07052307575941086;
    constexpr double a2 = 0.04228201135993004;
    constexpr double a3 = 0.00927052740007639;
    constexpr double a4 = 0.00015201429778244346;
    constexpr double a5 = 0.00027656721067614853;
    constexpr double a6 = 4.306379923946224e-05;
    const double c = std::fabs(u);
    const double p = 1.0 + c * (a1 + c * (a2 + c * (a3 + c * (a4 + c * (a5 + c * a6)))));
    const double p2 = p * p;
    const double p4 = p2 * p2;
    const double p8 = p4 * p4;
    const double e = 1.0 / (p8 * p8);
    return u >= 0.0f ? e : 2.0 - e;
}

double drErf(float u) {
    return 1.0 - drErfc(u);
}

float drConcentration(ProjectState& state, float x, float y, float z) {
    return drConcentrationAt(state, x, y, z, state.simulationTime);
}

float drConcentrationAt(ProjectState& state, float x, float y, float z, float time) {
    if (x < 1e-30f) {
        return 0.0f;
    }
    if (state.drRetardation < 1.0f) {
        state.drRetardation = 1.0f;
    }
    const double ax = state.dispersivityX;
    const double ay = state.dispersivityY;
    const double az = state.dispersivityZ;
    const double t = time;
    const double xd = x;

    const double v = single(static_cast<double>(state.drVelocity) / state.drRetardation);
    const double r = single(std::sqrt(1.0 + 4.0 * state.drDecay * ax / v));
    const auto a = static_cast<float>((xd - v * t * r) / (2.0 * std::sqrt(ax * v * t)));
    const double front = drErfc(a);
    const double p = single(std::exp((xd / (2.0 * ax)) * (1.0 - r)) * front * (state.drC0 * 0.125));

    // Across the plume: half the source width on each side of y = 0.
    const double halfWidth = state.drSourceWidth / 2.0;
    const double rootY = 2.0 * std::sqrt(ay * xd);
    const auto yUpper = static_cast<float>((y + halfWidth) / rootY);
    const auto yLower = static_cast<float>((y - halfWidth) / rootY);
    const double yFactor = single(single(drErf(yUpper)) - single(drErf(yLower)));

    // In depth the source reaches the full height Z on each side of z.
    const double height = state.drSourceHeight;
    const double rootZ = 2.0 * std::sqrt(az * xd);
    const auto zUpper = static_cast<float>((z + height) / rootZ);
    const auto zLower = static_cast<float>((z - height) / rootZ);
    const double zFactor = drErf(zUpper) - drErf(zLower);

    // Decay enters through r in the exponent and in the front's argument
    // only, so that no point of the plume exceeds C0.
    return static_cast<float>(zFactor * yFactor * p);
}

void drEvaluateGrid(ProjectState& state) {
    state.resizeGrid();
    state.computeGridCoordinates();
    for (int i = 1; i <= state.nx; ++i) {
        const float x = state.gridX[static_cast<std::size_t>(i)];
        for (int j = 1; j <= state.ny; ++j) {
            const float y = state.gridY[static_cast<std::size_t>(j)];
            state.gridC[nodeIndex(i, j, state.ny)] = drConcentration(state, x, y, state.zValue);
        }
    }
}

void drEvaluatePoints(ProjectState& state) {
    state.resizeMeasured();
    for (int k = 0; k < state.measuredCount; ++k) {
        const auto p = static_cast<std::size_t>(k);
        state.calculatedC[p] =
            drConcentration(state, state.measuredX[p], state.measuredY[p], state.measuredZ[p]);
    }
    computeErrorStatistics(state);
}

} // namespace wysk
