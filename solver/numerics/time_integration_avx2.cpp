// timeIntegralRowsFromTable's body built for AVX2: this file is compiled with
// -mavx2 on x86-64, and time_integration.cpp calls it only where the
// processor has AVX2.
#include "solver/numerics/time_integral_rows.h"

#if defined(__x86_64__)

namespace velmor {

void timeIntegralRowsAvx2(std::span<const double> xTable, const TransportParams& p,
                          const FactorTable& Ytab, const FactorTable& Ztab, double t, int firstRow,
                          int lastRow, int iz, int N, std::span<const double> q,
                          std::span<double> out) {
    timeIntegralRowsOf(xTable, p, Ytab, Ztab, t, firstRow, lastRow, iz, N, q, out);
}

} // namespace velmor

#endif
