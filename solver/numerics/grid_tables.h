#pragma once
// Ytab and Ztab of the grid run, filled for steps s = 1..KEND at t_s = (s - 1)*dt:
// column 1 holds the initial values Y0(y_j), Z0(z_l); columns s >= 2 hold
// yFactor(y_j, t_s) and zFactor(z_l, t_s) (direction_factors.h).
//
// The result is bit-identical to calling those functions node by node, and
// series warnings come in the same order as that loop: step s outermost, then
// every row j, then every level l. It is faster because the eigenfunction
// shapes cos(beta*y_j) (and the z shapes) do not depend on time and are
// formed once per data set, the decays exp(-b) of one step are formed once
// for all rows, and the Euler sums of all rows of a step advance together.

#include "solver/numerics/eigen_data.h"
#include "solver/numerics/factor_table.h"
#include "solver/numerics/series_warning.h"
#include "solver/numerics/transport_params.h"
#include "solver/worker_pool.h"

#include <span>

namespace velmor {

// y[j - 1], z[l - 1] are the grid coordinates; Ytab becomes (y.size() x KEND),
// Ztab (z.size() x KEND) (tables of that size already are filled in place).
// Warnings are appended to `warnings`. The rows are
// shared out in one chunk per thread of `pool`, the levels beside them; the
// tables and the warnings do not depend on the thread count.
void fillGridTables(std::span<const double> y, std::span<const double> z, int KEND,
                    const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                    FactorTable& Ztab, SeriesWarnings& warnings, WorkerPool& pool);

// The same on a pool of `threads` threads started for this call.
void fillGridTables(std::span<const double> y, std::span<const double> z, int KEND,
                    const TransportParams& p, const EigenData& e, FactorTable& Ytab,
                    FactorTable& Ztab, SeriesWarnings& warnings, int threads = 1);

} // namespace velmor
