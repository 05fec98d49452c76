#pragma once
// The one-dimensional factors of the solver's Green's function
//   G(x, y, z, tau) = exp(-lambda*tau) * X(x, tau) * Y(y, tau) * Z(z, tau)
// for a unit mass released tau days ago, each already integrated over the
// source's extent in its direction. X carries advection along x; Y and Z are
// pure dispersion across the width W and down the depth H (surface z = 0
// exchanging heat with h'). A direction holds a point source when begin ==
// end exactly (x1 == x2, ...), the location then being x0 (y0, z0).
//
// The grid run and the observation-point run (POINTTERM in
// time_integration.h) evaluate the same factors for tau > 0. All routines are
// pure: no state, thread-safe.
// Eigen arrays are 0-based (element k - 1 is term k), see eigen_data.h.

#include "solver/numerics/constants.h"
#include "solver/numerics/eigen_data.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/transport_params.h"

namespace velmor {

// Initial values (tau = 0): for a point source 1 when the coordinate equals
// the source location exactly, else 0; for an extended source 1 when
// begin <= coordinate <= end, else 0.
double X0(double x, const TransportParams& p);
double Y0(double y, const TransportParams& p);
double Z0(double z, const TransportParams& p);

// X(x, tau), without the decay factor (the caller applies exp(-lambda*tau)).
// Point source: exp(-a)/sqrt(4*pi*Dx*tau) with a = (x - x0 - u*tau)^2/(4*Dx*tau),
// 0 when |a| > 150. Extended: 0.5*(ERF16((x-x1-u*tau)/s) - ERF16((x-x2-u*tau)/s)).
double xFactor(double x, double tau, const TransportParams& p);

// Y(y, tau) on an infinite width (point source: exponent beyond 100 is
// replaced by 170 rather than dropping to zero).
double yFactorInfinite(double y, double tau, const TransportParams& p);

// Y(y, tau) on the finite width W: 1/W (point) or (y2 - y1)/W (line) plus
// SERIESY; exactly 1 when the source fills the width (y1 = 0, y2 = W);
// clamped at 0 from below. Pushes a warning when SERIESY does not converge.
double yFactorFinite(double y, double tau, const TransportParams& p, const EigenData& e,
                     SeriesWarnings& warnings);

// The finite-width factor from its series part SY (as yFactorFinite finishes it).
double yFactorFromSeries(double SY, const TransportParams& p);

// Z(z, tau) on an infinite depth with heat exchange h' at the surface
// (h' = 0: reflecting surface).
double zFactorInfinite(double z, double tau, const TransportParams& p);

// Z(z, tau) on the finite depth H: SERIESZ, plus 1/H (point) or (z2 - z1)/H
// (extended) only when he = 0; exactly 1 when the source fills the depth
// (z1 = 0, z2 = H) and he = 0; not clamped.
double zFactorFinite(double z, double tau, const TransportParams& p, const EigenData& e,
                     SeriesWarnings& warnings);

// The finite-depth factor from its series part SZ (as zFactorFinite finishes it).
double zFactorFromSeries(double SZ, const TransportParams& p);

// The grid run's table entries: Y(y, tau) / Z(z, tau) for tau > 0, infinite
// when IWIDTH (IDEPTH) is 0, finite otherwise.
double yFactor(double y, double tau, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings);
double zFactor(double z, double tau, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings);

// Series part SY of the finite-width factor at elapsed time t, summed with
// EulerSum over at most NMAX terms: the eigenfunction series when
// Dy*t/W^2 > 1.4e-6, otherwise the image series of the source in the walls.
// When the sum has not converged after NMAX terms, pushes {'Y', y, t}.
double SERIESY(double y, double t, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings);

// Series part SZ of the finite-depth factor at elapsed time t (no image
// regime). When not converged after NMAX terms, pushes {'Z', z, t}.
double SERIESZ(double z, double t, const TransportParams& p, const EigenData& e,
               SeriesWarnings& warnings);

} // namespace velmor
