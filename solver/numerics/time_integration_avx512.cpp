// timeIntegralRowsFromTable's body built for AVX-512: this file is compiled
// with -mavx512f on x86-64, and time_integration.cpp calls it only where the
// processor has AVX-512 Foundation.
#include "solver/numerics/time_integral_rows.h"

#if defined(__x86_64__)

namespace velmor {

void timeIntegralRowsAvx512(std::span<const double> xTable, const TransportParams& p,
                            const FactorTable& Ytab, const FactorTable& Ztab, double t,
                            int firstRow, int lastRow, int iz, int N, std::span<const double> q,
                            std::span<double> out) {
    timeIntegralRowsOf(xTable, p, Ytab, Ztab, t, firstRow, lastRow, iz, N, q, out);
}

} // namespace velmor

#endif
