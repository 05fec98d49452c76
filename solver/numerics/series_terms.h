#pragma once
// The pieces of one term of the bounded-width and bounded-depth eigenfunction
// series, shared by SERIESY/SERIESZ and the tabulated grid tables so that both
// form every term with the same operations in the same order:
//   term = b > 100 ? 0 : exp(-b) * shape * c * S
// with the time-independent shape cos(beta*y) (y) or cos(beta*z) +
// (1/beta)*h'*sin(beta*z) (z), the coefficient c and the source integral S.

#include <cmath>

namespace velmor::series_terms {

// Terms whose exponent exceeds 100 are taken as exactly 0.
inline constexpr double exponentLimit = 100.0;
// Below this dimensionless time Dy*t/W^2 the eigenfunction series converges
// too slowly; the image series of the source in the two walls is used instead.
inline constexpr double imageRegimeLimit = 1.4e-6;

inline bool yUsesEigenfunctions(double Dy, double t, double W) {
    return Dy * t / (W * W) > imageRegimeLimit;
}

inline double yExponent(double Dy, double beta, double t) {
    return Dy * (beta * beta) * t;
}
inline double zExponent(double beta, double Dz, double t) {
    return beta * beta * Dz * t;
}

inline double yShape(double beta, double y) {
    return std::cos(beta * y);
}
inline double zShape(double beta, double h, double z) {
    return std::cos(beta * z) + (1.0 / beta) * h * std::sin(beta * z);
}

// zShape's value formed without the sine where there is no heat exchange
// (h = 0), for the fast paths: (1/beta)*0*sin(beta*z) is then a zero, and a
// zero added to the cosine, which is never zero, leaves it as it is. The
// same bits as zShape for a finite nonzero beta, which the eigenvalues are.
inline double zShapeFast(double beta, double h, double z) {
    if (h == 0.0 && beta != 0.0 && std::isfinite(1.0 / beta)) {
        return std::cos(beta * z);
    }
    return zShape(beta, h, z);
}

// exp(-b) already formed; b > exponentLimit is handled by the caller.
inline double eigenTerm(double expMinusB, double shape, double c, double S) {
    return expMinusB * shape * c * S;
}

} // namespace velmor::series_terms
