#include "solver/numerics/eigen_data.h"

#include "solver/numerics/constants.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace velmor {

namespace {

// The heat-exchange eigenvalue condition of the bounded depth, mu*sin(mu) - Bi*cos(mu).
double rootFunction(double mu, double Bi) {
    return mu * std::sin(mu) - Bi * std::cos(mu);
}

// Scan step of the root bracket search; the bracket is one step wide.
constexpr double scanStep = 0.01;
// Exactly six bisections of the bracket, no other convergence test.
constexpr int bisections = 6;
// A root below the first scan point is bisected until its bracket is at most
// this fraction of the bracket's upper end.
constexpr double smallRootTolerance = 1.0e-6;

// The root in [lo, hi], f(lo) < 0 < f(hi). Each step keeps the half whose
// ends differ in sign, judged by the sign of f at the midpoint alone: the
// product of two values of f underflows to zero for Bi below about 1e-154.
double bisectBySign(double lo, double hi, double Bi) {
    while (hi - lo > smallRootTolerance * hi) {
        const double m = (lo + hi) / 2.0;
        if (rootFunction(m, Bi) > 0.0) {
            hi = m;
        } else {
            lo = m;
        }
    }
    return (lo + hi) / 2.0;
}

std::size_t termCount(const TransportParams& p) {
    assert(p.NMAX >= 0);
    return static_cast<std::size_t>(p.NMAX);
}

} // namespace

double ROOTZ(double start, double Bi) {
    // For a small Biot number the first root, about sqrt(Bi), lies below the
    // first scan point, and the scan would step over it onto the second. It
    // carries nearly all the heat, so it is bracketed between the start and
    // the first scan point instead.
    const double firstScanPoint = start + scanStep;
    if (rootFunction(start, Bi) < 0.0 && rootFunction(firstScanPoint, Bi) > 0.0) {
        return bisectBySign(start, firstScanPoint, Bi);
    }
    double b = start;
    double c = 0.0;
    // f changes sign in every interval of length pi, so the scan ends.
    do {
        b = b + scanStep;
        c = b + scanStep;
    } while (rootFunction(b, Bi) * rootFunction(c, Bi) >= 0.0);
    double fb = rootFunction(b, Bi);
    for (int i = 0; i < bisections; ++i) {
        const double m = (b + c) / 2.0;
        const double fm = rootFunction(m, Bi);
        if (fb * fm > 0.0) {
            b = m;
            fb = fm;
        } else {
            c = m;
        }
    }
    return (b + c) / 2.0;
}

void computeYEigen(const TransportParams& p, EigenData& e) {
    const std::size_t n = termCount(p);
    e.betaY.assign(n, 0.0);
    e.cY.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i + 1);
        e.betaY[i] = (1.0 / p.W) * k * storedPi;
        e.cY[i] = 2.0 / p.W;
    }
}

void computeZEigen(const TransportParams& p, double firstRootStart, EigenData& e) {
    const std::size_t n = termCount(p);
    e.betaZ.assign(n, 0.0);
    e.cZ.assign(n, 0.0);
    if (p.CASE == 1) {
        // Thermal: roots of the heat-exchange condition, each scan starting
        // just above the previous root; then scaled to the depth.
        for (std::size_t i = 0; i < n; ++i) {
            const double start = i == 0 ? firstRootStart : e.betaZ[i - 1] + scanStep;
            e.betaZ[i] = ROOTZ(start, p.Bi);
        }
        for (std::size_t i = 0; i < n; ++i) {
            e.betaZ[i] = (1.0 / p.H) * e.betaZ[i];
        }
        const double h = p.hPrime;
        for (std::size_t i = 0; i < n; ++i) {
            const double b2 = e.betaZ[i] * e.betaZ[i];
            e.cZ[i] = 2.0 / (((h * h) / b2 + 1.0) * p.H + h / b2);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const double k = static_cast<double>(i + 1);
            e.betaZ[i] = (1.0 / p.H) * k * storedPi;
            e.cZ[i] = 2.0 / p.H;
        }
    }
}

void computeYSourceSeries(const TransportParams& p, EigenData& e) {
    const std::size_t n = termCount(p);
    assert(e.betaY.size() >= n);
    e.YS.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double beta = e.betaY[i];
        if (p.y1 == p.y2) {
            e.YS[i] = std::cos(p.y0 * beta);
        } else {
            const double k = static_cast<double>(i + 1);
            e.YS[i] = (std::sin(p.y2 * beta) - std::sin(p.y1 * beta)) * p.W / (k * storedPi);
        }
    }
}

void computeZSourceSeries(const TransportParams& p, EigenData& e) {
    const std::size_t n = termCount(p);
    assert(e.betaZ.size() >= n);
    e.ZS.assign(n, 0.0);
    const double h = p.hPrime;
    for (std::size_t i = 0; i < n; ++i) {
        const double beta = e.betaZ[i];
        // Without heat exchange (h' = 0) and beta != 0 the heat-exchange
        // term is a zero (or a NaN only where the cosine or sine beside it
        // is one too), and leaves the value as it is: a cosine is never
        // zero, a difference of sines at z1 != z2 never -0, and a NaN that
        // comes first is the one kept. So it is not formed.
        const bool exchange = !(h == 0.0 && beta != 0.0);
        if (p.z1 == p.z2) {
            const double c = std::cos(beta * p.z0);
            e.ZS[i] = exchange ? c + (h / beta) * std::sin(beta * p.z0) : c;
        } else {
            const double sines = std::sin(beta * p.z2) - std::sin(beta * p.z1);
            e.ZS[i] = (exchange ? sines - (std::cos(beta * p.z2) - std::cos(beta * p.z1)) * h / beta
                                : sines) /
                      beta;
        }
    }
}

EigenData boundedEigenData(const TransportParams& p, double firstRootStart) {
    EigenData e;
    if (p.IWIDTH != 0) {
        computeYEigen(p, e);
        computeYSourceSeries(p, e);
    }
    if (p.IDEPTH != 0) {
        computeZEigen(p, firstRootStart, e);
        computeZSourceSeries(p, e);
    }
    return e;
}

} // namespace velmor
