#include "solver/numerics/time_integration.h"

#include "solver/numerics/direction_factors.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace velmor {

namespace {

// The release of the current time step has elapsed no time; its decay is
// taken over a hundredth of a step (deliberate, as the grid run does it).
constexpr double currentStepDecayFraction = 0.01;
// Simpson's 1/3 as the double nearest to it.
constexpr double oneThird = 1.0 / 3.0;

// The current time step j of output time t = (j - 1)*dt.
int currentStep(double t, double dt) {
    return static_cast<int>(std::lround(t / dt + 1.0));
}

// exp(-lambda*tau)*X for release step k at output time t of step j: the part
// of XTERM's product that depends on the column x only.
double decayedXFactor(double x, const TransportParams& p, double t, int k, int j) {
    const double tau = t - static_cast<double>(k - 1) * p.dt;
    if (k == j) {
        return std::exp(-p.lambda * (currentStepDecayFraction * p.dt)) * X0(x, p);
    }
    return std::exp(-p.lambda * tau) * xFactor(x, tau, p);
}

double rate(std::span<const double> q, int k) {
    assert(k >= 1 && static_cast<std::size_t>(k) <= q.size());
    return q[static_cast<std::size_t>(k - 1)];
}

} // namespace

double XTERM(double x, const TransportParams& p, const FactorTable& Ytab, const FactorTable& Ztab,
             double t, int iy, int iz, std::span<const double> q, int k, int j) {
    const int m = j - k + 1;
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
    if (2 * M == Nint) {
        // N odd: Simpson over steps 1..N, the step-N value taken as 0.
        return std::fabs((2.0 * Sodd + 4.0 * Seven - F1) * dt * oneThird);
    }
    // N even: Simpson over steps 1..N-1 and half a trapezoid for the last interval.
    const double FL = XTERM(x, p, Ytab, Ztab, t, iy, iz, q, Nint, j);
    return std::fabs((4.0 * Seven + 2.0 * Sodd - F1 + FL) * dt * oneThird) +
           std::fabs(dt * FL * 0.5);
}

int xFactorTerms(int N, int instant) {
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
    assert(N >= 1 && firstRow >= 1 && lastRow <= Ytab.points());
    const std::size_t rows =
        lastRow >= firstRow ? static_cast<std::size_t>(lastRow - firstRow + 1) : 0;
    assert(out.size() >= rows);
    assert(xTable.size() >= static_cast<std::size_t>(xFactorTerms(N, p.INSTANT)));
    const double dt = p.dt;
    const int j = currentStep(t, dt);
    const int Nint = N - 1;
    const int M = Nint / 2;

    // The y factors of release step k for the rows, at column m = j - k + 1.
    auto yRowsAt = [&](int k) { return Ytab.step(j - k + 1).data() + (firstRow - 1); };
    // XTERM's product ((exp(-lambda*tau)*X)*Ztab)*Ytab*q for every row, in its order.
    auto termScale = [&](int k) {
        return xTable[static_cast<std::size_t>(k - 1)] * Ztab.at(iz, j - k + 1);
    };

    if (p.INSTANT == 0 || M < 1) {
        const double c = termScale(1);
        const double q1 = rate(q, 1);
        const double* y = yRowsAt(1);
        for (std::size_t r = 0; r < rows; ++r) {
            const double F1 = c * y[r] * q1;
            out[r] = std::fabs(dt * F1 * 0.5);
        }
        return;
    }

    std::vector<double> sodd(rows, 0.0);
    std::vector<double> seven(rows, 0.0);
    for (int k = 1; k <= 2 * M; ++k) {
        const double c = termScale(k);
        if (c == 0.0) {
            // The x factor has vanished (exponent or error-function clamp): every
            // row's term is a zero, which leaves the sums' values unchanged (only
            // the sign of a zero sum could differ, and the result is |sum|).
            // The y and z tables and the rates are finite.
            continue;
        }
        const double qk = rate(q, k);
        const double* y = yRowsAt(k);
        double* sum = (k % 2 == 1) ? sodd.data() : seven.data();
        for (std::size_t r = 0; r < rows; ++r) {
            sum[r] += c * y[r] * qk;
        }
    }
    const double c1 = termScale(1);
    const double q1 = rate(q, 1);
    const double* y1 = yRowsAt(1);
    if (2 * M == Nint) {
        for (std::size_t r = 0; r < rows; ++r) {
            const double F1 = c1 * y1[r] * q1;
            out[r] = std::fabs((2.0 * sodd[r] + 4.0 * seven[r] - F1) * dt * oneThird);
        }
        return;
    }
    const double cL = termScale(Nint);
    const double qL = rate(q, Nint);
    const double* yL = yRowsAt(Nint);
    for (std::size_t r = 0; r < rows; ++r) {
        const double F1 = c1 * y1[r] * q1;
        const double FL = cL * yL[r] * qL;
        out[r] = std::fabs((4.0 * seven[r] + 2.0 * sodd[r] - F1 + FL) * dt * oneThird) +
                 std::fabs(dt * FL * 0.5);
    }
}

} // namespace velmor
