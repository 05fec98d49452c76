// An observation point placed on a grid node sees what the grid run computes
// there: both runs use the same direction factors, and only their time
// integrals differ (Simpson's rule over the release steps against
// Gauss-Legendre over the release time), which a fine time step makes agree.
#include "solver_process.h"

#include "solver/data_set.h"
#include "solver/data_set_setup.h"
#include "solver/deck_reader.h"
#include "solver/grid_evaluation.h"
#include "solver/listing_writer.h"
#include "solver/numerics/time_integration.h"
#include "solver/observation_run.h"
#include "solver/run_options.h"
#include "solver/text_sink.h"
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmor::testing {
namespace {

// The flags and the extents go together in the cases below: a flag of 0 comes with an extent of
// 0.0, a flag of 1 with W = 20 or H = 2. A nonzero he appears only where IDEPTH is 1.
struct Aquifer {
    int IWIDTH, IDEPTH;
    double W, H, he;
};

// Two equal bounds give the source no extent in that direction, so one type covers every shape: 0,
// 10, -2, 2, 0, 0 spans x and y but is flat in z, an area source.
struct Source {
    double x1, x2, y1, y2, z1, z2;
};

// One geometry that both runs compute. INSTANT is 0 for the instantaneous cases and 1 for the
// others; CASE is 1 for the thermal ones and 2 elsewhere.
struct Case {
    const char* name;
    int INSTANT, CASE;
    Aquifer aquifer;
    Source source;
    std::vector<double> y, z; // nodes at x = 20 and 35, outside the source in x
};

// Builds a single spec that serves both run kinds: the x, y and z lists describe the grid, and
// points repeats the same nodes one by one, so the two runs cannot drift apart in any other
// parameter.
DataSetSpec deckOf(const Case& c) {
    DataSetSpec s;
    s.INSTANT = c.INSTANT;
    s.CASE = c.CASE;
    s.IWIDTH = c.aquifer.IWIDTH;
    s.IDEPTH = c.aquifer.IDEPTH;
    s.W = c.aquifer.W;
    s.H = c.aquifer.H;
    s.he = c.aquifer.he;
    const Source& q = c.source;
    s.x1 = q.x1, s.x2 = q.x2, s.y1 = q.y1, s.y2 = q.y2, s.z1 = q.z1, s.z2 = q.z2;
    s.x = {20.0, 35.0};
    s.y = c.y;
    s.z = c.z;
    // The counts are taken from the lists, so nodes can be added to a case without touching this
    // function.
    s.NX = static_cast<int>(s.x.size());
    s.NY = static_cast<int>(c.y.size());
    s.NZ = static_cast<int>(c.z.size());
    s.NMAX = 300;
    s.lambda = 0.002;
    // Simpson's rule needs short steps to reach the quadrature's accuracy:
    // output at step 201, t = 100 days, within the discharge time.
    s.dt = 0.5;
    s.KBEGIN = s.KEND = 201;
    s.td = 1000.0;
    for (double x : s.x) {
        for (double y : c.y) {
            for (double z : c.z) {
                // z varies fastest, then y, then x. The test finds a node's point by counting in
                // this order, so its loops must nest the same way.
                s.points.push_back({x, y, z});
            }
        }
    }
    return s;
}

struct ReadSet {
    DataSet ds;
    DataSetSetup setup;
};

// Takes a spec through the program's own deck reader and setup in-process. mode selects both the
// deck text and the run kind, which have to match: 0 for grid, 1 for observation.
ReadSet readAndSetUp(const DataSetSpec& s, int mode) {
    DeckReader deck(dataSetText(s, mode));
    const std::optional<DataSet> ds =
        readDataSet(deck, mode == 0 ? RunKind::grid : RunKind::observation);
    EXPECT_TRUE(ds);
    // The setup needs a listing to write to; its text is dropped here.
    StringSink listingText;
    ListingWriter listing(listingText);
    DataSetSetup setup = setUpDataSet(*ds, listing);
    return {*ds, std::move(setup)};
}

TEST(ObservationGridAgreement, PointAtAGridNodeGivesTheGridRunsValue) {
    const Aquifer unbounded{0, 0, 0.0, 0.0, 0.0};
    const Aquifer width{1, 0, 20.0, 0.0, 0.0};
    const Aquifer depth{0, 1, 0.0, 2.0, 0.0};
    const Aquifer both{1, 1, 20.0, 2.0, 0.0};
    const Aquifer exchangingDepth{0, 1, 0.0, 2.0, 0.05};
    const Aquifer exchangingBoth{1, 1, 20.0, 2.0, 0.05};
    const Source point{0, 0, 0, 0, 0, 0};
    const Source line{0, 10, 0, 0, 0, 0};
    const Source area{0, 10, -2, 2, 0, 0};
    const Source volume{0, 10, -2, 2, 0, 1};
    const Source centredPoint{0, 0, 10, 10, 0.5, 0.5};
    const Source centredArea{0, 10, 8, 12, 0.5, 0.5};
    const Source centredVolume{0, 10, 8, 12, 0, 1};
    const Source buriedPoint{0, 0, 0, 0, 0.5, 0.5};
    // Nodes are chosen inside and outside the source's y and z ranges: the unbounded area source
    // spans y from -2 to 2 and is sampled at 0, 2 and 4, its centre, its edge and beyond.
    const Case cases[] = {
        {"point source", 1, 2, unbounded, point, {0.0, 3.0}, {0.0, 0.5}},
        {"line source", 1, 2, unbounded, line, {0.0, 3.0}, {0.5}},
        {"area source", 1, 2, unbounded, area, {0.0, 2.0, 4.0}, {0.5}},
        {"volume source", 1, 2, unbounded, volume, {0.0, 3.0}, {0.5, 1.5}},
        {"bounded width, point source", 1, 2, width, centredPoint, {10.0, 14.0}, {0.5}},
        {"bounded depth, volume source", 1, 2, depth, volume, {0.0, 3.0}, {0.5, 1.5}},
        {"bounded width and depth, area source", 1, 2, both, centredArea, {10.0, 15.0}, {0.5, 1.8}},
        {"thermal, bounded depth with heat exchange",
         1,
         1,
         exchangingDepth,
         buriedPoint,
         {0.0, 3.0},
         {0.5, 1.5}},
        {"instantaneous, point source", 0, 2, unbounded, point, {0.0, 3.0}, {0.0, 0.5}},
        {"instantaneous, bounded volume source",
         0,
         2,
         both,
         centredVolume,
         {10.0, 15.0},
         {0.5, 1.8}},
        {"instantaneous, thermal with heat exchange",
         0,
         1,
         exchangingBoth,
         centredPoint,
         {10.0, 13.0},
         {0.5, 1.5}},
    };
    std::vector<double> xi;
    std::vector<double> omega;
    // The 64 nodes and weights on [-1, 1] depend on no case, so one set serves them all.
    GLNODES(-1.0, 1.0, 64, xi, omega);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataSetSpec s = deckOf(c);
        const ReadSet grid = readAndSetUp(s, 0);
        const ReadSet points = readAndSetUp(s, 1);
        RunOptions options;
        WorkerPool pool(1);
        GridEvaluation g(grid.ds, grid.setup, options, pool);
        // The tables are filled before the output step is computed.
        g.fillTables();
        g.computeOutput(s.KEND);
        // Step 1 is time zero, hence KEND - 1: 200 steps of 0.5 give t = 100.
        const double t = (s.KEND - 1) * s.dt;
        // Index into the point list, advanced with the innermost loop: with two y and two z nodes,
        // i = 1, j = 0, l = 1 is reached at k = 5, the point (35, y[0], z[1]).
        std::size_t k = 0;
        double largest = 0.0;
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            for (std::size_t j = 0; j < c.y.size(); ++j) {
                for (std::size_t l = 0; l < c.z.size(); ++l, ++k) {
                    // Levels are numbered from 1, while i and j count from 0.
                    const double onGrid = g.level(static_cast<int>(l + 1)).at(i, j);
                    SeriesWarnings warnings;
                    const double atPoint =
                        pointConcentration(points.ds.points[k], t, s.KEND, points.ds, points.setup,
                                           xi, omega, warnings);
                    // The tolerance is relative to the grid value, so small concentrations are
                    // held to the same four digits as large ones; a grid value of exactly 0 would
                    // demand an exact match.
                    EXPECT_NEAR(atPoint, onGrid, 1e-4 * onGrid)
                        << "node (" << s.x[i] << ", " << c.y[j] << ", " << c.z[l] << ")";
                    largest = std::max(largest, onGrid);
                }
            }
        }
        // The nodes must lie in the plume, not only in its vanishing fringe
        // (thermal runs scale by 1/rhow rather than by 1000).
        EXPECT_GT(largest, 1e-4 * points.setup.derived.UNITF);
    }
}

} // namespace
} // namespace velmor::testing
