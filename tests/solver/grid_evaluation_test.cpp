// The grid run's evaluation: other work that shares the pass of an output
// time reads the previous output time's values all the while, and the new
// values are those of an evaluation without it.
#include "solver/grid_evaluation.h"

#include "solver/data_set_setup.h"
#include "solver/deck_reader.h"
#include "solver/listing_writer.h"
#include "solver/text_sink.h"
#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velmor {
namespace {

// A continuous area source in an aquifer of bounded width: 5 x 4 x 2 nodes.
DataSet smallDataSet() {
    DeckReader deck("SMALL GRID\n"
                    "    5    4    2   50    2    9    3    1    0    1    2    1    0    0\n"
                    "      0.00     40.00      0.00     10.00     15.00     25.00      0.00      "
                    "0.00\n"
                    "      0.30     10.00   0.01000   5.00000   0.50000   0.05000   0.00000   "
                    "0.00000\n"
                    "   0.00000   0.00010   1600.00   1000.00   0.00010      5.00   2000.00   "
                    "10.0000\n"
                    "      0.00     10.00     20.00     40.00     80.00\n"
                    "      0.00      8.00     20.00     30.00\n"
                    "      0.00      3.00\n");
    return *readDataSet(deck, RunKind::grid);
}

// Every node's value, column by column.
std::vector<double> values(const GridEvaluation& g, const DataSet& ds) {
    std::vector<double> v;
    for (int l = 1; l <= ds.NZ; ++l) {
        for (std::size_t i = 0; i < ds.x.size(); ++i) {
            for (std::size_t j = 0; j < ds.y.size(); ++j) {
                v.push_back(g.level(l).at(i, j));
            }
        }
    }
    return v;
}

TEST(GridEvaluation, SideWorkReadsThePreviousOutputWhileTheNextIsComputed) {
    const DataSet ds = smallDataSet();
    StringSink discarded;
    ListingWriter listing(discarded);
    const DataSetSetup setup = setUpDataSet(ds, listing);
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        const RunOptions options{threads, false};
        GridEvaluation alone(ds, setup, options, pool);
        alone.fillTables();
        alone.computeOutput(2);
        const std::vector<double> atStep2 = values(alone, ds);
        alone.computeOutput(5);
        const std::vector<double> atStep5 = values(alone, ds);
        ASSERT_NE(atStep2, atStep5);

        GridEvaluation g(ds, setup, options, pool);
        g.fillTables();
        g.computeOutput(2);
        // Each side index reads one column of both levels many times over,
        // while the nodes of step 5 are being computed.
        const std::size_t NX = ds.x.size();
        const std::size_t NY = ds.y.size();
        std::vector<std::vector<double>> seen(NX);
        g.computeOutputBeside(5, static_cast<int>(NX), [&](int index) {
            const std::size_t i = static_cast<std::size_t>(index);
            for (int pass = 0; pass < 200; ++pass) {
                seen[i].clear();
                for (int l = 1; l <= ds.NZ; ++l) {
                    for (std::size_t j = 0; j < NY; ++j) {
                        seen[i].push_back(g.level(l).at(i, j));
                    }
                }
            }
        });
        g.requireFinite(5);
        for (std::size_t i = 0; i < NX; ++i) {
            for (std::size_t l = 0; l < 2; ++l) {
                for (std::size_t j = 0; j < NY; ++j) {
                    EXPECT_EQ(seen[i][l * NY + j], atStep2[(l * NX + i) * NY + j]);
                }
            }
        }
        EXPECT_EQ(values(g, ds), atStep5);
    }
}

} // namespace
} // namespace velmor
