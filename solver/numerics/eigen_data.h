#pragma once
// Eigenvalues, normalising coefficients and source integrals of the bounded
// width (y) and bounded depth (z) eigenfunction series.
//
// y eigenfunctions: cos(betaY(k)*y) on a strip 0 <= y <= W with no flux
// through both walls. z eigenfunctions: cos(betaZ*z) + (h'/betaZ)*sin(betaZ*z)
// with heat exchange h' at the surface z = 0 and no flux at z = H. The
// constant eigenfunction is not stored; the direction factors add it.
//
// Indexing: every array here is 0-based; element k - 1 holds term k,
// k = 1..NMAX. The compute functions size their arrays to NMAX.

#include "solver/numerics/transport_params.h"

#include <vector>

namespace velmor {

struct EigenData {
    std::vector<double> betaY; // y eigenvalues [1/m]           ("LIST OF Y-EIGENVALUES")
    std::vector<double> cY;    // y normalising coefficients     ("LIST OF Y-COEFFICIENT")
    std::vector<double> YS;    // y source integrals             ("LIST OF YS-SERIES")
    std::vector<double> betaZ; // z eigenvalues [1/m]           ("LIST OF Z-EIGENVALUES")
    std::vector<double> cZ;    // z normalising coefficients     ("LIST OF Z-COEFFICIENTS")
    std::vector<double> ZS;    // z source integrals             ("LIST OF ZS-SERIES")
};

// One root mu of mu*sin(mu) - Bi*cos(mu) = 0 (dimensionless, not divided by H).
// The scan starts at b = start: repeat { b += 0.01; c = b + 0.01 } while
// f(b)*f(c) >= 0, then exactly six bisections, and the midpoint is returned
// (the root is known to within 0.01/2^7 = 7.8125e-5).
// Callers pass start = 0 for the first root of every data set, and
// start = (previous root) + 0.01 for the roots that follow. For Bi = 0 the
// zero root is skipped and the roots found are pi, 2*pi, ...
// When f(start) < 0 < f(start + 0.01) - the first root of a Biot number below
// about 1e-4, which the scan would step over - that bracket is bisected by
// the sign of f at its midpoint until it is at most 1e-6 of its upper end,
// and its midpoint is returned. Whenever f(0.01) <= 0 the first root comes
// from the scan as above.
double ROOTZ(double start, double Bi);

// betaY(k) = (1/W)*k*pi and cY(k) = 2/W, k = 1..NMAX (finite width only).
void computeYEigen(const TransportParams& p, EigenData& e);

// betaZ and cZ, k = 1..NMAX (finite depth only). CASE 1: the roots of ROOTZ
// with p.Bi, found in the order k = 1, 2, ..., the first scan starting at
// firstRootStart (pass 0.0 for every data set), then each divided by H;
// cZ(k) = 2/((h'^2/betaZ^2 + 1)*H + h'/betaZ^2). Other cases: betaZ(k) =
// (1/H)*k*pi and cZ(k) = 2/H.
void computeZEigen(const TransportParams& p, double firstRootStart, EigenData& e);

// YS(k) from betaY (computeYEigen first): cos(y0*betaY(k)) for a point source
// in y, (sin(y2*betaY(k)) - sin(y1*betaY(k)))*W/(k*pi) for a line source.
void computeYSourceSeries(const TransportParams& p, EigenData& e);

// ZS(k) from betaZ (computeZEigen first), with the h' terms for every CASE.
void computeZSourceSeries(const TransportParams& p, EigenData& e);

// The eigen data of a data set's bounded directions: betaY, cY and YS when
// IWIDTH != 0, betaZ, cZ and ZS when IDEPTH != 0 (the z roots scanned from
// firstRootStart); the arrays of an unbounded direction stay empty.
EigenData boundedEigenData(const TransportParams& p, double firstRootStart);

} // namespace velmor
