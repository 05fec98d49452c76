#pragma once
// The observation-point run's quadrature of one output time, split into what
// every well shares and what belongs to one well.
//
// At output time t all wells integrate over the same Gauss-Legendre times
// tau_i = t - s_i with the same weights, and a term n of a bounded
// direction's eigenfunction series is exp(-b(beta_n, tau_i)) * shape_n(y)
// * c_n * S_n: its time part exp(-b) depends on the quadrature time only,
// its shape on the well's coordinate only. PointQuadrature forms the times,
// the weights and the time parts once per output time for all wells;
// CoordinateFactors keeps the shapes at one coordinate for the whole run and
// forms the direction's factor there at every quadrature time, once for all
// wells at that coordinate (the x factor likewise at each distinct x);
// pointIntegralAt then gives POINTINT's value bit for bit, with its warnings
// in its order.

#include "solver/numerics/eigen_data.h"
#include "solver/numerics/series_time_parts.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/time_integration.h"
#include "solver/numerics/transport_params.h"

#include <cstddef>
#include <span>
#include <vector>

namespace velmor {

// One bounded direction's quadrature times: which of them take the series
// (for y only where the eigenfunctions apply) and the time parts there.
// Where no sum of the series can come near the largest double (finite),
// neither can the factor formed from it. Such a factor need not be formed
// where nothing uses it, if its sum surely converges (it would warn of
// nothing): a well whose x factor is exactly 0 at a quadrature time adds 0
// there whatever its finite y and z factors are.
struct DirectionTimes {
    std::vector<int> slot; // by quadrature time: its series time k, or -1
    SeriesTimeParts series;
    bool finite = false; // every sum and factor of the series is finite
};

struct PointQuadrature {
    std::vector<double> tau;
    std::vector<double> weight;
    std::vector<char> evaluated; // the release lies within the discharge and tau >= 0
    DirectionTimes y;
    DirectionTimes z;
};

// The quadrature of a continuous release (p.INSTANT != 0) at output time t
// with T = min(t, td) > 0.
PointQuadrature pointQuadrature(double t, const TransportParams& p, const EigenData& e,
                                std::span<const double> xi, std::span<const double> omega);

// One direction's factor (Y or Z) at one coordinate that wells share (a
// well's y or z) at every quadrature time of the latest output time, with
// whether its series failed to converge there: from the series of the time
// parts where the direction takes it, otherwise as yFactor / zFactor give it.
// The shapes of the series terms, cos(beta_n*y) or cos(beta_n*z) + (1/beta_n)
// *h'*sin(beta_n*z), are kept for the whole run and formed up to the largest
// term number a sum has needed (and a few beyond).
struct CoordinateFactors {
    explicit CoordinateFactors(double c) : coordinate(c) {}

    double coordinate;
    std::vector<double> shapes;
    std::vector<double> factor; // by quadrature time (0 where not evaluated)
    std::vector<char> warned;   // by quadrature time
};

// The most coordinates a block takes: as many as the lanes that sum their
// series side by side.
inline constexpr std::size_t coordinatesPerBlock = 8;

// The factors at the coordinates of `block` for every quadrature time of
// `quadrature`: up to coordinatesPerBlock coordinates that one thread forms
// together, so that their sums at the same quadrature time go side by side
// (a block of fewer takes neighbouring times beside them). `used`, one list
// per coordinate of the block, marks the quadrature times at which some well
// at the coordinate takes the factor (usedTimes); elsewhere a series factor
// that surely converges to a finite value is left 0 unformed, since it is
// multiplied by an x factor of exactly 0. An empty `used`, or an empty list:
// every time is used.
void yFactorsAt(const PointQuadrature& quadrature, const TransportParams& p, const EigenData& e,
                std::span<const std::vector<char>> used, std::span<CoordinateFactors> block);
void zFactorsAt(const PointQuadrature& quadrature, const TransportParams& p, const EigenData& e,
                std::span<const std::vector<char>> used, std::span<CoordinateFactors> block);

// Marks in `used` (sized to the quadrature times on the first call) the
// quadrature times at which the x factor X of a well is not exactly 0.
void markUsedTimes(std::span<const double> X, std::vector<char>& used);

// XFACTOR1 at x for every quadrature time of `quadrature` (0 where not evaluated).
void xFactorsAt(const PointQuadrature& quadrature, double x, const TransportParams& p,
                std::vector<double>& factors);

// POINTINT at a well for the output time of `quadrature`, given the factors
// at its x (xFactorsAt), y and z, and the first release rate q0; its warnings,
// as POINTTERM would give them, are appended to `warnings`.
double pointIntegralAt(const PointQuadrature& quadrature, std::span<const double> X,
                       const CoordinateFactors& y, const CoordinateFactors& z, double q0,
                       SeriesWarnings& warnings);

} // namespace velmor
