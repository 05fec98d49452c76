#pragma once
// VELMOR breakthrough curves from one observation-point run of the solver:
// the deck lists the wells as its points and asks for output at the series'
// times (series_steps.h), and the listing vm1.out holds every well's value
// at every output time (listing_points.h). The run is the same as the
// measured-concentration command's, through the same solver process.

#include <vector>

#include "frontend/model/breakthrough.h"
#include "frontend/model/result.h"
#include "frontend/model/series_times.h"
#include "frontend/model/solver_run.h"

namespace wysk {

struct ProjectState;
class SolverProcess;

// The deck of the run: the project's VELMOR parameters with the wells as
// observation points and the output time steps of the series.
Result<std::string> formatSeriesDeck(const ProjectState& state,
                                     const std::vector<ObservationWell>& wells,
                                     const SeriesTimes& times);

// The series from the listing of that run: the concentrations in listing
// order, at the requested times (0 at time 0). Fails when the listing holds
// another number of values or its times are not the series' times.
Result<Breakthrough> readSeriesListing(std::string_view listing, const std::string& name,
                                       const std::vector<ObservationWell>& wells,
                                       const SeriesTimes& times);

// Writes the deck, runs the solver once and reads its listing. A failed or
// cancelled run says why; the project is never changed.
Result<Breakthrough> runVelmorSeries(const ProjectState& state,
                                     const std::vector<ObservationWell>& wells,
                                     const SeriesTimes& times, SolverProcess& process,
                                     const SolverSetup& setup, const SolverTick& tick = {});

} // namespace wysk
