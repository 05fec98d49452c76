#include "solver/numerics/direction_factors.h"

#include "solver/numerics/erf16.h"

#include <cmath>

namespace velmor {

namespace {

// Exponent limits that keep every exponential in range instead of letting it
// underflow: 150 for the x factor, 100 for the y and z factors, and exp(-170)
// (about 1.4e-74) instead of zero for the far field of a point source in y.
constexpr double xExponentLimit = 150.0;
constexpr double exponentLimit = 100.0;
constexpr double yFarExponent = 170.0;

double unitSpikeOrBox(double c, double begin, double end) {
    if (begin == end) {
        return c == begin ? 1.0 : 0.0;
    }
    return begin <= c && c <= end ? 1.0 : 0.0;
}

} // namespace

double X0(double x, const TransportParams& p) {
    return unitSpikeOrBox(x, p.x1, p.x2);
}
double Y0(double y, const TransportParams& p) {
    return unitSpikeOrBox(y, p.y1, p.y2);
}
double Z0(double z, const TransportParams& p) {
    return unitSpikeOrBox(z, p.z1, p.z2);
}

double xFactor(double x, double tau, const TransportParams& p) {
    if (p.x1 == p.x2) {
        const double d = x - p.x0 - p.u * tau;
        const double a = d * d / (4.0 * p.Dx * tau);
        if (std::fabs(a) <= xExponentLimit) {
            return std::exp(-a) / std::sqrt(4.0 * storedPi * p.Dx * tau);
        }
        return 0.0;
    }
    const double s = std::sqrt(4.0 * p.Dx * tau);
    return 0.5 * (ERF16((x - p.x1 - p.u * tau) / s) - ERF16((x - p.x2 - p.u * tau) / s));
}

double yFactorInfinite(double y, double tau, const TransportParams& p) {
    if (p.y1 == p.y2) {
        const double d = y - p.y0;
        double a = d * d / (4.0 * p.Dy * tau);
        if (std::fabs(a) > exponentLimit) {
            a = yFarExponent;
        }
        return std::exp(-a) / std::sqrt(4.0 * storedPi * p.Dy * tau);
    }
    const double s = std::sqrt(4.0 * p.Dy * tau);
    return 0.5 * (ERF16((y - p.y1) / s) - ERF16((y - p.y2) / s));
}

double yFactorFromSeries(double SY, const TransportParams& p) {
    double Y = 0.0;
    if (p.y1 == p.y2) {
        Y = 1.0 / p.W + SY;
    } else {
        Y = (p.y2 - p.y1) * (1.0 / p.W) + SY;
    }
    // A source across the whole width: the y direction is fully mixed.
    if (p.y1 == 0.0 && p.W == p.y2) {
        Y = 1.0;
    }
    if (Y < 0.0) {
        Y = 0.0;
    }
    return Y;
}

double yFactorFinite(double y, double tau, const TransportParams& p, const EigenData& e,
                     SeriesWarnings& warnings) {
    return yFactorFromSeries(SERIESY(y, tau, p, e, warnings), p);
}

double zFactorInfinite(double z, double tau, const TransportParams& p) {
    const double h = p.hPrime;
    if (p.z1 == p.z2) {
        const double D4 = 4.0 * p.Dz * tau;
        const double a1 = (z - p.z0) * (z - p.z0) / D4;
        const double T1 = a1 < exponentLimit ? std::exp(-a1) / std::sqrt(storedPi * D4) : 0.0;
        const double a2 = (p.z0 + z) * (p.z0 + z) / D4;
        const double T2 = a2 <= exponentLimit ? std::exp(-a2) / std::sqrt(storedPi * D4) : 0.0;
        const double ex = h * (p.z0 + z) + p.Dz * (h * h) * tau;
        const double g = std::sqrt(p.Dz * tau) * h + (p.z0 + z) / std::sqrt(D4);
        const double T3 = ex < exponentLimit ? -(1.0 - ERF16(g)) * std::exp(ex) * h : 0.0;
        return T2 + T1 + T3;
    }
    const double s = std::sqrt(4.0 * p.Dz * tau);
    const double P2 = (p.z2 + z) / s;
    const double P1 = (z + p.z1) / s;
    const double M1 = (z - p.z1) / s;
    const double M2 = (z - p.z2) / s;
    const double A = 0.5 * (ERF16(M1) + ERF16(P2) - ERF16(P1) - ERF16(M2));
    const double e2 = p.Dz * (h * h) * tau + (p.z2 + z) * h;
    const double T2 = e2 < exponentLimit ? -(1.0 - ERF16(0.5 * s * h + P2)) * std::exp(e2) : 0.0;
    const double e1 = h * (z + p.z1) + p.Dz * (h * h) * tau;
    const double T1 = e1 < exponentLimit ? (1.0 - ERF16(0.5 * s * h + P1)) * std::exp(e1) : 0.0;
    return T2 + A + T1 - (ERF16(P2) - ERF16(P1));
}

double zFactorFromSeries(double SZ, const TransportParams& p) {
    double Z = SZ;
    // With heat exchange the constant eigenfunction does not exist.
    if (p.he == 0.0) {
        if (p.z1 == p.z2) {
            Z = 1.0 / p.H + SZ;
        } else {
            Z = (p.z2 - p.z1) * (1.0 / p.H) + SZ;
        }
    }
    // A source through the whole depth with no heat exchange: the z direction
    // is fully mixed (the series with its constant term gives 1 anyway). With
    // heat exchange the surface keeps drawing heat off, so the series stands.
    if (p.he == 0.0 && p.z1 == 0.0 && p.H == p.z2) {
        Z = 1.0;
    }
    return Z;
}

double zFactorFinite(double z, double tau, const TransportParams& p, const EigenData& e,
                     SeriesWarnings& warnings) {
    return zFactorFromSeries(SERIESZ(z, tau, p, e, warnings), p);
}

double yFactor(double y, double tau, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings) {
    return p.IWIDTH == 0 ? yFactorInfinite(y, tau, p) : yFactorFinite(y, tau, p, e, warnings);
}

double zFactor(double z, double tau, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings) {
    return p.IDEPTH == 0 ? zFactorInfinite(z, tau, p) : zFactorFinite(z, tau, p, e, warnings);
}

} // namespace velmor
