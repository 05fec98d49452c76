#pragma once
// The body of timeIntegralRowsFromTable (time_integration.h), included by
// the translation units that build it for different instruction sets: the
// default one and, on x86-64, one for AVX2 and one for AVX-512, the widest
// the processor has chosen at run time. The Simpson sums of the rows are independent of each
// other and run side by side in vector registers; every sum gets the same
// IEEE products and additions in the same order in either build (no fused
// multiply-add, no reordering), so the bits do not depend on the choice.
//
// Everything here but the AVX2 build's entry has internal linkage, so that
// each build keeps its own copy.

#include "solver/numerics/factor_table.h"
#include "solver/numerics/time_integration.h"
#include "solver/numerics/transport_params.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace velmor {
namespace {

// Simpson's 1/3 as the double nearest to it.
constexpr double oneThird = 1.0 / 3.0;

double rate(std::span<const double> q, int k) {
    assert(k >= 1 && static_cast<std::size_t>(k) <= q.size());
    return q[static_cast<std::size_t>(k - 1)];
}

// The odd- and even-step sums of Simpson's rule for B consecutive rows
// starting at row offset r: Sodd += c[k]*y_k[r]*q[k] over odd k, Seven over
// even k, both in increasing k as TIMEINT adds them. The sums of the block
// stay in registers while the steps go by; the pairs of steps listed in
// `pairs` are the only ones whose terms are not all zero.
template <int B, bool unitRates>
void simpsonSumsOfBlock(std::span<const int> pairs, std::span<const double> c,
                        std::span<const double> q, std::span<const double* const> yRows,
                        std::size_t r, double* sodd, double* seven) {
    double so[B] = {};
    double se[B] = {};
    for (const int m : pairs) {
        // Steps k = 2m - 1 and 2m (element k - 1 of c, q and yRows).
        const std::size_t ko = static_cast<std::size_t>(2 * m - 2);
        const std::size_t ke = ko + 1;
        const double co = c[ko];
        const double ce = c[ke];
        const double* yo = yRows[ko] + r;
        const double* ye = yRows[ke] + r;
        if constexpr (unitRates) {
            // A product with a rate of exactly 1.0 is the product itself.
            for (int b = 0; b < B; ++b) {
                so[b] += co * yo[b];
                se[b] += ce * ye[b];
            }
        } else {
            const double qo = q[ko];
            const double qe = q[ke];
            for (int b = 0; b < B; ++b) {
                so[b] += co * yo[b] * qo;
                se[b] += ce * ye[b] * qe;
            }
        }
    }
    for (int b = 0; b < B; ++b) {
        sodd[r + static_cast<std::size_t>(b)] = so[b];
        seven[r + static_cast<std::size_t>(b)] = se[b];
    }
}

// simpsonSumsOfBlock over all rows: blocks of sixteen, then eight, four, two and one.
template <bool unitRates>
void simpsonSums(std::span<const int> pairs, std::span<const double> c, std::span<const double> q,
                 std::span<const double* const> yRows, std::size_t rows, double* sodd,
                 double* seven) {
    std::size_t r = 0;
    for (; r + 16 <= rows; r += 16) {
        simpsonSumsOfBlock<16, unitRates>(pairs, c, q, yRows, r, sodd, seven);
    }
    if (r + 8 <= rows) {
        simpsonSumsOfBlock<8, unitRates>(pairs, c, q, yRows, r, sodd, seven);
        r += 8;
    }
    if (r + 4 <= rows) {
        simpsonSumsOfBlock<4, unitRates>(pairs, c, q, yRows, r, sodd, seven);
        r += 4;
    }
    if (r + 2 <= rows) {
        simpsonSumsOfBlock<2, unitRates>(pairs, c, q, yRows, r, sodd, seven);
        r += 2;
    }
    if (r < rows) {
        simpsonSumsOfBlock<1, unitRates>(pairs, c, q, yRows, r, sodd, seven);
    }
}

void timeIntegralRowsOf(std::span<const double> xTable, const TransportParams& p,
                        const FactorTable& Ytab, const FactorTable& Ztab, double t, int firstRow,
                        int lastRow, int iz, int N, std::span<const double> q,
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

    // Steps 1..2M: the scale of each step's terms, its rows of y factors and
    // whether its rate is 1.0.
    const std::size_t steps = static_cast<std::size_t>(2 * M);
    std::vector<double> c(steps);
    std::vector<const double*> yRows(steps);
    bool unitRates = true;
    for (int k = 1; k <= 2 * M; ++k) {
        c[static_cast<std::size_t>(k - 1)] = termScale(k);
        yRows[static_cast<std::size_t>(k - 1)] = yRowsAt(k);
        unitRates = unitRates && rate(q, k) == 1.0;
    }
    // Where the x factor has vanished (exponent or error-function clamp) on
    // both steps of a pair, every row's two terms are zeros, which leave the
    // sums' values unchanged (only the sign of a zero sum could differ, and
    // the result is |sum|); the pair is skipped. The y and z tables and the
    // rates are finite.
    std::vector<int> pairs;
    pairs.reserve(static_cast<std::size_t>(M));
    for (int m = 1; m <= M; ++m) {
        if (c[static_cast<std::size_t>(2 * m - 2)] != 0.0 ||
            c[static_cast<std::size_t>(2 * m - 1)] != 0.0) {
            pairs.push_back(m);
        }
    }
    std::vector<double> sodd(rows);
    std::vector<double> seven(rows);
    if (unitRates) {
        simpsonSums<true>(pairs, c, q, yRows, rows, sodd.data(), seven.data());
    } else {
        simpsonSums<false>(pairs, c, q, yRows, rows, sodd.data(), seven.data());
    }

    const double c1 = c[0];
    const double q1 = rate(q, 1);
    const double* y1 = yRows[0];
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

} // namespace

#if defined(__x86_64__)
// timeIntegralRowsOf as built for AVX2 (time_integration_avx2.cpp).
void timeIntegralRowsAvx2(std::span<const double> xTable, const TransportParams& p,
                          const FactorTable& Ytab, const FactorTable& Ztab, double t, int firstRow,
                          int lastRow, int iz, int N, std::span<const double> q,
                          std::span<double> out);
// timeIntegralRowsOf as built for AVX-512 (time_integration_avx512.cpp).
void timeIntegralRowsAvx512(std::span<const double> xTable, const TransportParams& p,
                            const FactorTable& Ytab, const FactorTable& Ztab, double t,
                            int firstRow, int lastRow, int iz, int N, std::span<const double> q,
                            std::span<double> out);
#endif

} // namespace velmor
