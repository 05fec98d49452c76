/*
 * Integrates the release steps up to one output time along two paths. TIMEINT evaluates XTERM step
 * by step for a single node; tabulateXFactor forms the x factors once, and
 * timeIntegralRowsFromTable then combines that table with the y and z factors for a run of rows.
 * Both paths take the x factor from decayedXFactor, but each has its own Simpson sums, so a change
 * to the sums in TIMEINT must be repeated in timeIntegralRowsOf.
 */
#include "solver/numerics/time_integration.h"

#include "solver/numerics/processor_features.h"

#include "solver/numerics/direction_factors.h"
#include "solver/numerics/time_integral_rows.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace velmor {

namespace {

// The release of the current time step has elapsed no time; its decay is
// taken over a hundredth of a step (deliberate, as the grid run does it).
constexpr double currentStepDecayFraction = 0.01;

} // namespace

int currentStep(double t, double dt) {
    // Rounding matters: t = 0.3 and dt = 0.1 give a quotient just below 3, and truncating the sum
    // would yield step 3 instead of 4.
    return static_cast<int>(std::lround(t / dt + 1.0));
}

double releaseElapsed(const TransportParams& p, double t, int k) {
    return t - static_cast<double>(k - 1) * p.dt;
}

double decayedXFactor(double x, const TransportParams& p, double t, int k, int j) {
    if (k == j) {
        return std::exp(-p.lambda * (currentStepDecayFraction * p.dt)) * X0(x, p);
    }
    const double tau = releaseElapsed(p, t, k);
    return std::exp(-p.lambda * tau) * xFactor(x, tau, p);
}

double XTERM(double x, const TransportParams& p, const FactorTable& Ytab, const FactorTable& Ztab,
             double t, int iy, int iz, std::span<const double> q, int k, int j) {
    const int m = j - k + 1;
    // The factors multiply from left to right, as in timeIntegralRowsOf; regrouping them could
    // change the last bits.
    return decayedXFactor(x, p, t, k, j) * Ztab.at(iz, m) * Ytab.at(iy, m) * rate(q, k);
}

double TIMEINT(double x, const TransportParams& p, const FactorTable& Ytab, const FactorTable& Ztab,
               double t, int iy, int iz, int N, std::span<const double> q) {
    assert(N >= 1);
    const double dt = p.dt;
    const int j = currentStep(t, dt);
    const int Nint = N - 1;
    const int M = Nint / 2;
    const double F1 = XTERM(x, p, Ytab, Ztab, t, iy, iz, q, 1, j);
    if (p.INSTANT == 0 || M < 1) {
        return std::fabs(dt * F1 * 0.5);
    }
    double Sodd = 0.0;
    double Seven = 0.0;
    for (int m = 1; m <= M; ++m) {
        Sodd += XTERM(x, p, Ytab, Ztab, t, iy, iz, q, 2 * m - 1, j);
        Seven += XTERM(x, p, Ytab, Ztab, t, iy, iz, q, 2 * m, j);
    }
    // Step 1 sits in Sodd, so subtracting F1 brings its weight from 2 to 1. For N = 5 the bracket
    // is F1 + 4*F2 + 2*F3 + 4*F4.
    if (2 * M == Nint) {
        // N odd: Simpson over steps 1..N, the step-N value taken as 0.
        return std::fabs((2.0 * Sodd + 4.0 * Seven - F1) * dt * oneThird);
    }
    // N even: Simpson over steps 1..N-1 and half a trapezoid for the last interval.
    const double FL = XTERM(x, p, Ytab, Ztab, t, iy, iz, q, Nint, j);
    // For N = 6, FL is F5: it closes the Simpson part with weight 1 and alone carries the interval
    // from step 5 to 6.
    return std::fabs((4.0 * Seven + 2.0 * Sodd - F1 + FL) * dt * oneThird) +
           std::fabs(dt * FL * 0.5);
}

int xFactorTerms(int N, int instant) {
    // N <= 2 is the same condition as M < 1 in TIMEINT, where only F1 is used.
    if (instant == 0 || N <= 2) {
        return 1;
    }
    return N - 1;
}

std::vector<double> tabulateXFactor(double x, const TransportParams& p, double t, int N) {
    assert(N >= 1);
    const int j = currentStep(t, p.dt);
    std::vector<double> table(static_cast<std::size_t>(xFactorTerms(N, p.INSTANT)));
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = decayedXFactor(x, p, t, static_cast<int>(i) + 1, j);
    }
    return table;
}

void timeIntegralRowsFromTable(std::span<const double> xTable, const TransportParams& p,
                               const FactorTable& Ytab, const FactorTable& Ztab, double t,
                               int firstRow, int lastRow, int iz, int N, std::span<const double> q,
                               std::span<double> out) {
#if defined(__x86_64__)
    // The processor is queried on the first call only, and initialising a local static is
    // thread-safe. The widest build is tried first.
    static const bool avx512 = processorHasAvx512();
    if (avx512) {
        timeIntegralRowsAvx512(xTable, p, Ytab, Ztab, t, firstRow, lastRow, iz, N, q, out);
        return;
    }
    static const bool avx2 = processorHasAvx2();
    if (avx2) {
        timeIntegralRowsAvx2(xTable, p, Ytab, Ztab, t, firstRow, lastRow, iz, N, q, out);
        return;
    }
#endif
    timeIntegralRowsOf(xTable, p, Ytab, Ztab, t, firstRow, lastRow, iz, N, q, out);
}

} // namespace velmor
