#pragma once
// The solver's only error function: Abramowitz and Stegun 7.1.28 with its six
// coefficients rounded to single precision and stored as doubles, clamped
// hard at |x| = 3. The clamp shows in every result (ERF16 jumps by about
// 2.2e-5 at x = +-3), so no library erf may stand in for it.
//
// Both routines are defined inline here: they are called tens of times per
// grid node and time step. Under -ffp-contract=off the arithmetic is the
// plain sequence written below, on every platform.

namespace velmor {

namespace erf16_detail {
// Abramowitz and Stegun 7.1.28 coefficients a1..a6, rounded to single
// precision and stored as doubles (the exact stored values, deliberately not
// the full-precision published ones).
inline constexpr double a1 = 0.070523075759410858;
inline constexpr double a2 = 0.042282011359930038;
inline constexpr double a3 = 0.0092705274000763893;
inline constexpr double a4 = 0.00015201429778244346;
inline constexpr double a5 = 0.00027656721067614853;
inline constexpr double a6 = 4.3063799239462242e-05;
// Clamp: beyond |x| = 3 the complement is taken as exactly 0 (or 2).
inline constexpr double clamp = 3.0;
} // namespace erf16_detail

// Complementary error function, range [0, 2]. x < -3 gives 2, x > 3 gives 0
// (strict tests: x = +-3 takes the polynomial). -0.0 counts as non-negative.
inline double ERFC16(double x) {
    using namespace erf16_detail;
    if (x < -clamp) {
        return 2.0;
    }
    if (x > clamp) {
        return 0.0;
    }
    const double t = x < 0.0 ? -x : x;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double t5 = t4 * t;
    const double t6 = t5 * t;
    const double p = 1.0 + a1 * t + a2 * t2 + a3 * t3 + a4 * t4 + a5 * t5 + a6 * t6;
    // P^16 by fifteen successive multiplications, as the approximation is stated.
    double p16 = p;
    for (int i = 0; i < 15; ++i) {
        p16 *= p;
    }
    const double v = 1.0 / p16;
    return x < 0.0 ? 2.0 - v : v;
}

// Error function 1 - ERFC16(x), range [-1, 1].
inline double ERF16(double x) {
    return 1.0 - ERFC16(x);
}

} // namespace velmor
