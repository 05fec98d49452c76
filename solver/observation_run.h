#pragma once
// MODE1RUN, the observation-point run: the concentration at a list of points
// (x, y, z) at a series of output times, each integrated over the release
// time with Gauss-Legendre quadrature (POINTINT), listed one line per point
// and output time, and written to vm1.con per output time after the first
// when the release rate is constant.

#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/deck_reader.h"
#include "solver/listing_writer.h"
#include "solver/run_options.h"
#include "solver/worker_pool.h"

#include <filesystem>
#include <span>

namespace velmor {

// The concentration at the point pt at output time t of time step j:
// POINTINT, rescaled by 2/dt for an instantaneous release, times
// Q*SRCDEN*UNITF/(R*n). Series warnings are appended to `warnings`.
double pointConcentration(const ObservationPoint& pt, double t, int j, const DataSet& ds,
                          const DataSetSetup& setup, std::span<const double> xi,
                          std::span<const double> omega, SeriesWarnings& warnings);

// Reads one data set (anything after it is ignored); a deck that ends at its
// title produces nothing. NGL: the points of the Gauss-Legendre rule on
// [-1, 1] that integrates over the release times. Throws DeckError for bad input before vm1.con is
// opened, and NonFiniteResult (finite_result.h) for a point whose concentration is not finite,
// before its line is listed or its output time is written. The points are shared out over the
// threads of `pool`; with options.reference every point is integrated by the direct evaluation
// (pointIntegralDirect).
void MODE1RUN(DeckReader& deck, ListingWriter& listing, int NGL,
              const std::filesystem::path& concentrationPath, const RunOptions& options,
              WorkerPool& pool);

} // namespace velmor
