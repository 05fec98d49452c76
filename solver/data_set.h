#pragma once
// One data set of the deck as read: the title, the integer record, the three
// real records, the coordinate lists (grid run) or observation points
// (observation-point run) and the rate list, together with the deck lines the
// records came from, so that a value can be traced back to its columns.

#include "solver/deck_reader.h"
#include "solver/numerics/time_integration.h"

#include <optional>
#include <string>
#include <vector>

namespace velmor {

enum class RunKind { grid, observation };

struct DataSet {
    std::string title; // 80 characters

    // Integer record, fields 1-14.
    int NX = 0, NY = 0, NZ = 0, NMAX = 0, KBEGIN = 0, KEND = 0, KINT = 0;
    int INSTANT = 0, NRATE = 0, INTERMIT = 0, CASE = 0, IWIDTH = 0, IDEPTH = 0, ILIST = 0;

    // Geometry record (W and H already 0.0 when their controls are 0).
    double H = 0.0, W = 0.0, x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, z1 = 0.0, z2 = 0.0;
    // Aquifer record.
    double n = 0.0, K = 0.0, J = 0.0, aL = 0.0, aT = 0.0, aV = 0.0, Kd = 0.0, he = 0.0;
    // Transport and source record (deck order: rhow before tol).
    double Dmn = 0.0, lambda = 0.0, rhob = 0.0, rhow = 0.0, tol = 0.0, dt = 0.0, td = 0.0;
    double Q = 0.0;

    std::vector<double> x, y, z;          // grid run
    std::vector<ObservationPoint> points; // observation-point run
    std::vector<double> rates;            // q(1..NRATE)

    // Deck lines of the records, for messages.
    int integerLine = 0, geometryLine = 0, aquiferLine = 0, transportLine = 0;
};

// Reads the next data set (records 2-8). Returns nothing when the deck ends
// where the title record would start. Throws DeckError for a record missing
// before the end of the data set, a field that does not fit its kind, and a
// count the run cannot use (see deck_checks.h).
std::optional<DataSet> readDataSet(DeckReader& deck, RunKind kind);

} // namespace velmor
