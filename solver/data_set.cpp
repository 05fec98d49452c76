/*
 * Reads one data set record by record, so the order of the calls is the layout of the deck. Each
 * record's line number is taken before its read, because the read moves the reader on and later
 * checks need the line to point at. The counts are checked before any list is sized by them. The
 * run kind then selects coordinate lists or observation points, and the rate list comes last in
 * both cases.
 */
#include "solver/data_set.h"

#include "solver/deck_checks.h"

namespace velmor {

namespace {

constexpr int integerFields = 14;

// A count of zero takes no record from the deck, so the next list starts where this one would
// have.
std::vector<double> readList(DeckReader& deck, int count, std::string_view what) {
    return count > 0 ? deck.readReals(count, what) : std::vector<double>{};
}

} // namespace

std::optional<DataSet> readDataSet(DeckReader& deck, RunKind kind) {
    if (deck.atEnd()) {
        return std::nullopt;
    }
    DataSet ds;
    ds.title = deck.readTitle("title record");

    ds.integerLine = deck.nextLine();
    const std::vector<int> i = deck.readIntegers(integerFields, "integer record");
    ds.NX = i[0];
    ds.NY = i[1];
    ds.NZ = i[2];
    ds.NMAX = i[3];
    ds.KBEGIN = i[4];
    ds.KEND = i[5];
    ds.KINT = i[6];
    ds.INSTANT = i[7];
    ds.NRATE = i[8];
    ds.INTERMIT = i[9];
    ds.CASE = i[10];
    ds.IWIDTH = i[11];
    ds.IDEPTH = i[12];
    ds.ILIST = i[13];
    checkCounts(ds, kind);

    ds.geometryLine = deck.nextLine();
    const std::vector<double> g = deck.readReals(8, "geometry record");
    // With its control at 0 the dimension is dropped, whatever number the deck holds in that
    // field.
    ds.H = ds.IDEPTH == 0 ? 0.0 : g[0];
    ds.W = ds.IWIDTH == 0 ? 0.0 : g[1];
    ds.x1 = g[2];
    ds.x2 = g[3];
    ds.y1 = g[4];
    ds.y2 = g[5];
    ds.z1 = g[6];
    ds.z2 = g[7];

    ds.aquiferLine = deck.nextLine();
    const std::vector<double> a = deck.readReals(8, "aquifer record");
    ds.n = a[0];
    ds.K = a[1];
    ds.J = a[2];
    ds.aL = a[3];
    ds.aT = a[4];
    ds.aV = a[5];
    ds.Kd = a[6];
    ds.he = a[7];

    ds.transportLine = deck.nextLine();
    const std::vector<double> t = deck.readReals(8, "transport and source record");
    ds.Dmn = t[0];
    ds.lambda = t[1];
    ds.rhob = t[2];
    ds.rhow = t[3];
    ds.tol = t[4];
    ds.dt = t[5];
    ds.td = t[6];
    ds.Q = t[7];

    if (kind == RunKind::grid) {
        ds.x = readList(deck, ds.NX, "x list");
        ds.y = readList(deck, ds.NY, "y list");
        ds.z = readList(deck, ds.NZ, "z list");
    } else {
        const int line = deck.nextLine();
        const int count = deck.readFreeInteger("point count");
        checkPointCount(ds, count, line);
        ds.points.reserve(static_cast<std::size_t>(count));
        for (int p = 0; p < count; ++p) {
            // Each point starts on a new record, since a free-form read drops the rest of its last
            // one: "1 2 3 4 5 6" gives the single point (1, 2, 3).
            const std::vector<double> v = deck.readFreeReals(3, "observation point");
            ds.points.push_back({v[0], v[1], v[2]});
        }
    }
    ds.rates = readList(deck, ds.NRATE, "rate list");
    return ds;
}

} // namespace velmor
