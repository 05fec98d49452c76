#pragma once
// Superposition in time of instantaneous releases.
//
// Grid run: Simpson's rule over the release steps k = 1..N of a uniform time
// grid (TIMEINT with its integrand XTERM); the y and z factors come from
// Ytab/Ztab, the x factor is evaluated. Observation-point run: Gauss-Legendre
// quadrature over the release time (POINTINT with its integrand POINTTERM).
//
// Indexing: spans are 0-based. q[k - 1] is the release rate of release step k
// (KEND entries, 1.0 where no rate list applies). Gauss-Legendre nodes and
// weights xi[i - 1], omega[i - 1], i = 1..NGL. Ytab/Ztab use FactorTable's
// 1-based (point, step) numbering. Time step j is at t_j = (j - 1)*dt.
//
// Everything here is pure (no state between calls) and thread-safe.

#include "solver/numerics/eigen_data.h"
#include "solver/numerics/factor_table.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/transport_params.h"

#include <span>
#include <vector>

namespace velmor {

// The current time step j of output time t = (j - 1)*dt (t/dt + 1, rounded).
int currentStep(double t, double dt);

// The elapsed time of release step k at output time t: tau = t - (k - 1)*dt.
double releaseElapsed(const TransportParams& p, double t, int k);

// exp(-lambda*tau)*X(x, tau) for release step k at output time t of step j:
// the part of XTERM's product that depends on the column x only. For k == j
// the initial value X0(x) decayed over 0.01*dt; otherwise it depends on x
// and tau = releaseElapsed(p, t, k) alone.
double decayedXFactor(double x, const TransportParams& p, double t, int k, int j);

// The integrand for release step k at node (x, iy, iz), output time t = t_j:
// tau = t - (k - 1)*dt, column m = j - k + 1;
// F = exp(-lambda*tau) * X * Ztab(iz, m) * Ytab(iy, m) * q[k - 1], where for
// k == j the x factor is the initial value X0(x) and the decay uses tau =
// 0.01*dt. Reads p.x0, x1, x2, u, dt, Dx, lambda.
double XTERM(double x, const TransportParams& p, const FactorTable& Ytab, const FactorTable& Ztab,
             double t, int iy, int iz, std::span<const double> q, int k, int j);

// The time integral at node (x, iy, iz) over release steps 1..N at output
// time t (the current step j = t/dt + 1, rounded, is derived from t). For
// p.INSTANT == 0 (instantaneous) or N <= 2: |dt*F1*0.5|; otherwise Simpson's
// rule with the step-N value taken as 0 (plus a half trapezoid for even N).
// The caller rescales an instantaneous result by 2/dt. This is the direct
// evaluation; timeIntegralRowsFromTable is the fast path with identical bits.
double TIMEINT(double x, const TransportParams& p, const FactorTable& Ytab, const FactorTable& Ztab,
               double t, int iy, int iz, int N, std::span<const double> q);

// Number of x-factor values TIMEINT uses for N release steps: 1 for an
// instantaneous release or N <= 2, otherwise N - 1 (k = 1..N - 1).
int xFactorTerms(int N, int instant);

// Fast path, part 1: the decayed x factor exp(-lambda*tau_k)*X(x, tau_k)
// that XTERM forms for release steps k = 1..xFactorTerms(N, p.INSTANT) at
// output time t (element k - 1), computed with XTERM's arithmetic. It depends
// on the grid column x and the output time only, so one table serves every
// row and level of that column. (tau_k = t - (k - 1)*dt is formed from t and
// k exactly as XTERM does, so the table belongs to one output time.)
std::vector<double> tabulateXFactor(double x, const TransportParams& p, double t, int N);

// Fast path, part 2: TIMEINT for the rows iy = firstRow..lastRow (1-based) of
// level iz at output time t, reading the x factor from xTable
// (tabulateXFactor for this column, t and N). out[iy - firstRow] receives the
// result, bit-identical to TIMEINT(x, p, Ytab, Ztab, t, iy, iz, N, q): the
// same products in the same order, the same Simpson sums in the same order.
void timeIntegralRowsFromTable(std::span<const double> xTable, const TransportParams& p,
                               const FactorTable& Ytab, const FactorTable& Ztab, double t,
                               int firstRow, int lastRow, int iz, int N, std::span<const double> q,
                               std::span<double> out);

// Nodes xi and weights omega of the n-point Gauss-Legendre rule on [a, b]
// (Newton iteration on the Legendre recurrence, start values with pi =
// 3.141592654, stop at |dz| <= 3.0e-14). Resizes both to n; nodes ascending.
void GLNODES(double a, double b, int n, std::vector<double>& xi, std::vector<double>& omega);

struct ObservationPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The observation-point run's decayed x factor exp(-lambda*tau)*X(x, tau),
// X the grid run's xFactor; 0 for tau < 0.
double XFACTOR1(double x, double tau, const TransportParams& p);

// The observation-point run's integrand at elapsed time tau for the point pt
// and output time t: 0 when the release time t - tau is later than td or
// lies in the future (tau < 0); otherwise XFACTOR1 * q[0] * Z * Y with Y and
// Z the grid run's yFactor and zFactor, so that a point at a grid node sees
// the grid's factors. tau = 0 is not a valid argument (the factors of a point
// source are not finite there). Series warnings go to `warnings` in the
// order Y, then Z.
double POINTTERM(double tau, double t, const ObservationPoint& pt, const TransportParams& p,
                 const EigenData& e, std::span<const double> q, SeriesWarnings& warnings);

// The observation-point run's integral at pt, output time t of time step j.
// Instantaneous (p.INSTANT == 0): |G(tau)*dt*0.5| with tau = t, or 0.01*dt at
// j = 1 (the caller rescales by 2/dt). Continuous: T = min(t, td) and the
// Gauss-Legendre sum of G(t - s_i)*T*omega_i*0.5 over s_i = (xi_i*T + T)*0.5,
// no absolute value. At T = 0 the release interval is empty: the result is 0
// and the factors are not evaluated (they have no finite value at tau = 0).
// The bounded directions' series of all quadrature times are summed together
// (point_quadrature.h, which the observation-point run uses to share the
// work of one output time among its wells); the result and the warnings are
// identical to pointIntegralDirect's.
double POINTINT(const ObservationPoint& pt, double t, int j, const TransportParams& p,
                const EigenData& e, std::span<const double> xi, std::span<const double> omega,
                std::span<const double> q, SeriesWarnings& warnings);

// The direct evaluation of POINTINT: POINTTERM at every quadrature time in
// turn. Kept as the reference of the batched series.
double pointIntegralDirect(const ObservationPoint& pt, double t, int j, const TransportParams& p,
                           const EigenData& e, std::span<const double> xi,
                           std::span<const double> omega, std::span<const double> q,
                           SeriesWarnings& warnings);

} // namespace velmor
