/*
 * Produces concentration-over-time curves for a set of wells from one solver run. runVelmorSeries
 * formats a deck from a copy of the project, has solver_run write it and run the solver, then
 * passes the listing to readSeriesListing. Deck and reader must be given the same wells and times,
 * because values are matched to wells by position and to times by a tolerance.
 */
#include "frontend/model/velmor_series.h"

#include <cmath>
#include <cstddef>

#include "frontend/model/deck_writer.h"
#include "frontend/model/listing_points.h"
#include "frontend/model/number_text.h"
#include "frontend/model/project_state.h"
#include "frontend/model/run_file.h"
#include "frontend/model/series_steps.h"
#include "frontend/model/solver_process.h"

namespace wysk {

namespace {

// The listing prints times with four significant digits, and the deck's dt
// keeps five: a listed time within this relative distance is the one asked for.
constexpr double kListedTimeTolerance = 1e-3;

} // namespace

Result<std::string> formatSeriesDeck(const ProjectState& state,
                                     const std::vector<ObservationWell>& wells,
                                     const SeriesTimes& times) {
    const Result<SeriesSteps> steps = mapSeriesSteps(times);
    if (!steps) {
        return Status::failure("The solver deck cannot be written: " + steps.message());
    }
    // Working on a copy lets the wells replace the measured points without touching the caller's
    // project.
    ProjectState run = state;
    run.measuredCount = static_cast<int>(wells.size());
    // Sizes the measured arrays for the new count before the loop below writes into them.
    run.resizeMeasured();
    for (std::size_t k = 0; k < wells.size(); ++k) {
        run.measuredX[k] = wells[k].x;
        run.measuredY[k] = wells[k].y;
        run.measuredZ[k] = wells[k].z;
    }
    run.printIntervals = steps->interval;
    // The eigenvalue lists would only stand between the results and the point lines.
    run.listSeries = 0;
    const TimeSteps deckSteps{steps->beginStep, steps->endStep,
                              static_cast<float>(steps->timeStep)};
    return formatDeck(run, SolverRunKind::Points, deckSteps);
}

Result<Breakthrough> readSeriesListing(std::string_view listing, const std::string& name,
                                       const std::vector<ObservationWell>& wells,
                                       const SeriesTimes& times) {
    const std::vector<float> values = seriesTimeValues(times);
    const Result<std::vector<ListingPoint>> points =
        parseListingPoints(listing, values.size(), wells.size(), name);
    if (!points) {
        return points.status();
    }
    // The gap between neighbouring times, which needs a count of at least 2: 5 times from 0 to 100
    // lie 25 apart.
    const double spacing = (static_cast<double>(times.end) - times.start) / (times.count - 1);
    Breakthrough series{kVelmor, values, {}};
    for (const ObservationWell& well : wells) {
        series.wells.push_back({well, std::vector<float>(values.size(), 0.0f)});
    }
    for (std::size_t t = 0; t < values.size(); ++t) {
        for (std::size_t w = 0; w < wells.size(); ++w) {
            // Points are stored time by time, with all wells inside one time. With 3 wells, t = 2
            // and w = 1 read index 7.
            const ListingPoint& point = (*points)[t * wells.size() + w];
            // The tolerance scales with the larger of the time and the spacing. A purely relative
            // test would allow nothing at time 0; with a spacing of 25 it allows 0.025 there, and
            // at time 1000 it allows 1.
            if (std::fabs(point.time - values[t]) >
                kListedTimeTolerance * std::fmax(std::fabs(values[t]), spacing)) {
                return Status::failure(name + " lists time " +
                                       shortestText(static_cast<float>(point.time)) +
                                       " where the series asks for " + shortestText(values[t]));
            }
            // At time 0 the value stays at the 0 it was initialised with, whatever the listing
            // shows.
            if (values[t] > 0.0f) {
                series.wells[w].concentrations[t] = static_cast<float>(point.c);
            }
        }
    }
    return series;
}

Result<Breakthrough> runVelmorSeries(const ProjectState& state,
                                     const std::vector<ObservationWell>& wells,
                                     const SeriesTimes& times, SolverProcess& process,
                                     const SolverSetup& setup, const SolverTick& tick) {
    const Result<std::string> deck = formatSeriesDeck(state, wells, times);
    if (!deck) {
        return deck.status();
    }
    // The listing is the file removed here, since this run reads its results from there and not
    // from the concentration file.
    const Status written = writeSolverDeck(*deck, setup, setup.listingPath());
    if (!written) {
        return written;
    }
    const Status ended = finishSolverRun(process, setup, tick);
    if (!ended) {
        return ended;
    }
    const std::string name = setup.listingPath();
    const Result<std::string> file = readRunFile(name);
    // A read failure is wrapped as a failed Breakthrough, so that an unreadable and an unusable
    // listing share the error path below, which adds the solver's own output.
    Result<Breakthrough> series =
        file ? readSeriesListing(*file, name, wells, times) : Result<Breakthrough>(file.status());
    if (!series) {
        return Status::failure(
            withSolverMessage("The solver left no series (" + series.message() + ")", process));
    }
    return series;
}

} // namespace wysk
